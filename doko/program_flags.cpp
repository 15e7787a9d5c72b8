#include "doko/program_flags.h"

namespace {
const uint8_t* gStoryModeFlag = nullptr;
const uint8_t* gOrganizerRunningFlag = nullptr;
}  // namespace

void BindProgramFlags(const uint8_t* storyMode, const uint8_t* organizerRunning) {
    gStoryModeFlag = storyMode;
    gOrganizerRunningFlag = organizerRunning;
}

bool StoryModeOn() { return gStoryModeFlag != nullptr && *gStoryModeFlag != 0; }

bool OrganizerRunning() { return gOrganizerRunningFlag != nullptr && *gOrganizerRunningFlag != 0; }

ScopedProgramFlags::ScopedProgramFlags(bool storyMode, bool organizerRunning)
    : storyMode_(storyMode ? 1 : 0),
      organizerRunning_(organizerRunning ? 1 : 0),
      previousStoryMode_(gStoryModeFlag),
      previousOrganizerRunning_(gOrganizerRunningFlag) {
    BindProgramFlags(&storyMode_, &organizerRunning_);
}

ScopedProgramFlags::~ScopedProgramFlags() {
    BindProgramFlags(previousStoryMode_, previousOrganizerRunning_);
}
