// The table opener: the program's own entry for the game kind it is built
// with (QUARNEL_TABLE_KIND), so that the tests play at a table Quarnel.exe
// does not open.

#include <windows.h>

#include "shell/main_window_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunProgram(instance, QUARNEL_TABLE_KIND); }
