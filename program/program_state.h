#pragma once
// State of the program for the whole run: the shell sets it at start-up and
// as the program runs; the views, media and windows read it.

#include <cstdint>

extern uint8_t gQuitting;          // the Quit command the program asked for is under way
extern uint8_t gMoviesAvailable;   // the movie support started
extern uint8_t gStoryMode;         // story mode: the preferences' story word is 2
extern uint8_t gTableKind;         // game kind of the table window
extern uint8_t gOrganizerRunning;  // this program runs the organizer's session
extern uint8_t gSettingsAccepted;  // the last preference dialog was closed with OK
extern uint8_t gTaskbarHidden;     // this program hid the taskbar (shown again at the end)
extern uint8_t gGameStarted;       // a game was started and its table not closed since
extern uint8_t gGameModified;      // the running game changed since it was last saved
extern uint8_t gSaveDeferred;      // a save was asked for while a wait ran

// Settles story mode from the preferences' story word: 0 becomes 2 on a first
// start, and story mode is on when the word is 2.
void SettleStoryMode(int16_t& storyWord);
