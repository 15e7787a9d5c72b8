#pragma once
// The window that owns the program's alert boxes: the main window, or a
// modal dialog while the alerts it raises must stand in front of it.

#include <windows.h>

void SetAlertOwner(HWND window);
HWND AlertOwner();
