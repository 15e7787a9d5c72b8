#pragma once
// Recording the input state from the messages of the table and side windows.

#include <windows.h>

// Every window procedure of the table and the side windows calls it first.
void TrackInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
