#pragma once
// The main window and what every message loop of the program shares with it:
// its accelerator table and the screen position of its client area.

#include <windows.h>

extern HWND gMainWindow;
extern HACCEL gAccelerators;    // table 100; null when it could not be loaded
extern int gClientOriginX;      // the main window's client origin, kept from every move
extern int gClientOriginY;

// Offers a message to the main window's accelerators, then translates and
// dispatches it; the form every loop of the program takes.
void TranslateAndDispatch(MSG* message);
