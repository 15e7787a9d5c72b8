#pragma once
// The commands of the menu bar and the accelerators: the application's own
// are served here, every other id goes to the table window's procedure.

#include <windows.h>

// Answers 1 for an application command, else the table procedure's answer.
LRESULT DispatchCommand(HWND window, WPARAM wParam, LPARAM lParam);
