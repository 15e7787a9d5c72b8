#pragma once
// The main window and what every message loop of the program shares with it:
// its accelerator table and the screen position of its client area.

#include <windows.h>

extern HWND gMainWindow;
extern HACCEL gAccelerators;    // table 100; null when it could not be loaded
extern int gClientOriginX;      // the main window's client origin, kept from every move
extern int gClientOriginY;

// Offers a message to the main window's accelerators, then translates and
// dispatches it; the form every loop of the program takes. A key the table
// takes in its phase passes the accelerators: the table's keys are the
// player's own, and "+" is both a table key and the next announcement's.
void TranslateAndDispatch(MSG* message);

// Answers whether the table takes a typed character as one of its keys now.
using TableKeyTest = bool (*)(int character);
void SetTableKeyTest(TableKeyTest test);
