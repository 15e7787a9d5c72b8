/*
 * Keeps the quit request as a flag; nothing here clears it.
 */
#include "toolbox/quit.h"

uint8_t gQuitRequested = 0;

void RequestQuit() { gQuitRequested = 1; }

bool QuitRequested() { return gQuitRequested != 0; }
