#include "shell/pending_entry_points.h"

namespace {
void Note(const char* name) { PendingCallLog().emplace_back(name); }
}  // namespace

std::vector<std::string>& PendingCallLog() {
    static std::vector<std::string> log;
    return log;
}

void StartOrganizerStep(bool, bool) { Note("StartOrganizerStep"); }
void ReloadResultList() { Note("ReloadResultList"); }
