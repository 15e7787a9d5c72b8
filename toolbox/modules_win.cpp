/*
 * Holds the library handles; the setters replace a handle without freeing the old one.
 */
#include "toolbox/win/modules_win.h"

HINSTANCE gAppInstance = nullptr;
HMODULE gCardLibrary = nullptr;
HMODULE gRoomLibrary = nullptr;
HMODULE gSoundsLibrary = nullptr;

void SetCardLibrary(HMODULE module) { gCardLibrary = module; }

void SetRoomLibrary(HMODULE module) { gRoomLibrary = module; }
