// The program entry of Quarnel.exe; the command line and the show value are
// not read.

#include <windows.h>

#include "program/game_kind.h"
#include "shell/main_window_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunProgram(instance, kGameDoppelkopf); }
