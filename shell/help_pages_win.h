#pragma once
// The manual, opened with the system shell; the web pages and the shell's
// seam: window_services/shell_open_win.h.

#include <windows.h>

#include <cstdint>

#include "window_services/shell_open_win.h"

// Opens the edition's manual from the program folder; when it is missing, the
// manual's web page. Kind 1 is Read Rules, 150 to 154 the dialogs' help buttons.
intptr_t OpenManualPage(HWND window, int unused, int kind);

