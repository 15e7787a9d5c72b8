#pragma once
// Two flags of the program that the sessions read: story mode (money is at
// stake) and whether this program runs the organizer's session. The shell
// owns both and binds them at start-up; unbound they read as off, which is
// what tools and tests want.

#include <cstdint>

void BindProgramFlags(const uint8_t* storyMode, const uint8_t* organizerRunning);
bool StoryModeOn();
bool OrganizerRunning();

// Binds two flags of its own for a scope and restores the previous binding.
class ScopedProgramFlags {
public:
    ScopedProgramFlags(bool storyMode, bool organizerRunning);
    ~ScopedProgramFlags();
    ScopedProgramFlags(const ScopedProgramFlags&) = delete;
    ScopedProgramFlags& operator=(const ScopedProgramFlags&) = delete;

private:
    uint8_t storyMode_;
    uint8_t organizerRunning_;
    const uint8_t* previousStoryMode_;
    const uint8_t* previousOrganizerRunning_;
};
