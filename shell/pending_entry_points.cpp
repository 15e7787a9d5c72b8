/*
 * Keeps one call log, created on first use, that callers append to.
 */
#include "shell/pending_entry_points.h"

std::vector<std::string>& PendingCallLog() {
    static std::vector<std::string> log;
    return log;
}
