#pragma once
// The modules whose resources the program reads: the program itself and the
// libraries loaded at start-up as resource modules.

#include <windows.h>

extern HINSTANCE gAppInstance;    // the program; set by WinMain
extern HMODULE gCardLibrary;      // the current card-face library
extern HMODULE gRoomLibrary;      // the room-picture library
extern HMODULE gSoundsLibrary;    // the sound library

void SetCardLibrary(HMODULE module);
void SetRoomLibrary(HMODULE module);
