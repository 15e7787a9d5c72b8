/*
 * Keeps pointers to flag bytes owned elsewhere and reads them afresh at each query, so the owner's
 * changes show without a new binding.
 */
#include "doko/program_flags.h"

namespace {
const uint8_t* gStoryModeFlag = nullptr;
const uint8_t* gOrganizerRunningFlag = nullptr;
const uint8_t* gSchafkopfFlag = nullptr;

bool IsOn(const uint8_t* flag) { return flag != nullptr && *flag != 0; }
}  // namespace

// Replaces all three pointers, so a call without the third argument unbinds the Schafkopf flag.
// The bytes must outlive the binding.
void BindProgramFlags(const uint8_t* storyMode, const uint8_t* organizerRunning, const uint8_t* schafkopf) {
    gStoryModeFlag = storyMode;
    gOrganizerRunningFlag = organizerRunning;
    gSchafkopfFlag = schafkopf;
}

bool StoryModeOn() { return IsOn(gStoryModeFlag); }

bool OrganizerRunning() { return IsOn(gOrganizerRunningFlag); }

bool SchafkopfRunning() { return IsOn(gSchafkopfFlag); }

ScopedProgramFlags::ScopedProgramFlags(bool storyMode, bool organizerRunning, bool schafkopf)
    : storyMode_(storyMode ? 1 : 0),
      organizerRunning_(organizerRunning ? 1 : 0),
      schafkopf_(schafkopf ? 1 : 0),
      previousStoryMode_(gStoryModeFlag),
      previousOrganizerRunning_(gOrganizerRunningFlag),
      previousSchafkopf_(gSchafkopfFlag) {
    BindProgramFlags(&storyMode_, &organizerRunning_, &schafkopf_);
}

// Nested scopes must end in reverse order: if A, then B are opened and A ends first, B restores
// pointers into the dead A.
ScopedProgramFlags::~ScopedProgramFlags() {
    BindProgramFlags(previousStoryMode_, previousOrganizerRunning_, previousSchafkopf_);
}
