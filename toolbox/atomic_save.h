#pragma once
// Saving without ever destroying the previous save: the bytes go to a
// temporary file in the same folder, which replaces the target only once it
// was written whole and flushed.

#include <functional>
#include <string>

#include "toolbox/data_file.h"

struct SaveOutcome {
    bool ok = false;
    OSErr fileError = kFileNoError;  // what the data file recorded, when it failed
    std::string error;               // the system's text when the system refused a step
};

// Runs write on a data file open for writing; the target is replaced only when
// write answered true and every transfer, the flush and the close succeeded.
SaveOutcome SaveAtomically(const std::string& target, const std::function<bool(DataFile&)>& write);
