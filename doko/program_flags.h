#pragma once
// Flags of the program that the sessions read: story mode (money is at
// stake), whether this program runs the organizer's session, and whether it
// plays Schafkopf (only then does the Schafkopf computer player choose a
// card). The shell owns them and binds them at start-up; unbound they read
// as off, which is what tools and tests want unless they set them.

#include <cstdint>

void BindProgramFlags(const uint8_t* storyMode, const uint8_t* organizerRunning, const uint8_t* schafkopf = nullptr);
bool StoryModeOn();
bool OrganizerRunning();
bool SchafkopfRunning();

// Binds flags of its own for a scope and restores the previous binding.
class ScopedProgramFlags {
public:
    ScopedProgramFlags(bool storyMode, bool organizerRunning, bool schafkopf = false);
    ~ScopedProgramFlags();
    ScopedProgramFlags(const ScopedProgramFlags&) = delete;
    ScopedProgramFlags& operator=(const ScopedProgramFlags&) = delete;

private:
    uint8_t storyMode_;
    uint8_t organizerRunning_;
    uint8_t schafkopf_;
    const uint8_t* previousStoryMode_;
    const uint8_t* previousOrganizerRunning_;
    const uint8_t* previousSchafkopf_;
};
