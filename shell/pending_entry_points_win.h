#pragma once
// The table window's procedure, which the main window passes its keys, menu
// initialisation and unknown commands to; a stand-in until the table lands.

#include <windows.h>

LRESULT DokoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
