/*
 * Fills a temporary file beside the target and swaps it in as the last step, so an earlier failure
 * leaves the target as it was.
 */
#include "toolbox/atomic_save.h"

SaveOutcome SaveAtomically(const std::string& target, const std::function<bool(DataFile&)>& write) {
    FileBackend& files = CurrentFileBackend();
    const std::string temporary = target + ".tmp";
    SaveOutcome outcome;
    {
        DataFile file;
        if (file.OpenFile(temporary.c_str(), FileAccess::Write) != kFileNoError) {
            outcome.error = files.LastErrorText();
            return outcome;
        }
        // The recorded error counts as well, in case write answers true after a failed transfer.
        bool written = write(file) && file.LastError() == kFileNoError;
        if (written && !file.Flush())
            written = false;
        if (!written) {
            outcome.fileError = file.LastError();
            // A short transfer is not a refusal by the system, so it has no system text.
            if (outcome.fileError != kFileShortRead && outcome.fileError != kFileShortWrite)
                outcome.error = files.LastErrorText();
        }
        // Closes after a failed write too, but keeps that first error.
        if (file.Close() != kFileNoError && written) {
            written = false;
            outcome.error = files.LastErrorText();
        }
        if (!written) {
            files.Remove(temporary.c_str());
            return outcome;
        }
    }
    if (!files.Replace(temporary.c_str(), target.c_str())) {
        outcome.error = files.LastErrorText();
        files.Remove(temporary.c_str());
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
