#pragma once
// The start-up sequence that creates the long-lived objects in order, and the
// close of the main window that ends the program.

#include <windows.h>

// Sets the edition flag: the program carries the raw-data resource 999 in the
// English edition.
void SetEditionFromResources();

// Runs once from InitializeApp; on failure it requests quitting and returns.
void RunStartupSequence();

// The main window's close: true when it may be destroyed. The profile is
// written whether or not the windows closed.
bool CloseMainWindow(HWND window);
