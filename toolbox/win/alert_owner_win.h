#pragma once
// The window that owns the program's alert boxes (the main window).

#include <windows.h>

void SetAlertOwner(HWND window);
