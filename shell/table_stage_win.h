#pragma once
// The open table window as the movie and sound players see it: where the
// table movies go, which room plays, and who repaints what a movie covered.
// Registered while the table window is open; without it no table movie,
// spoken movie or anteroom movie starts.

#include <windows.h>

void RegisterTableStage(HWND table);
void UnregisterTableStage();
