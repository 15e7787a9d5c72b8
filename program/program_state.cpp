/*
 * Defines the program-wide state bytes, all zero at start, and derives story mode from a word it
 * may change in place.
 */
#include "program/program_state.h"

uint8_t gQuitting = 0;
uint8_t gMoviesAvailable = 0;
uint8_t gStoryMode = 0;
uint8_t gTableKind = 0;
uint8_t gOrganizerRunning = 0;
uint8_t gSettingsAccepted = 0;
uint8_t gTaskbarHidden = 0;
uint8_t gGameStarted = 0;
uint8_t gGameModified = 0;
uint8_t gSaveDeferred = 0;

void SettleStoryMode(int16_t& storyWord) {
    if (storyWord == 0)
        storyWord = 2;
    gStoryMode = storyWord == 2;
}
