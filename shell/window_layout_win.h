#pragma once
// Around the window table: window places kept in the preferences, layout
// after a change of the screen or card settings, redraws of the side
// windows, the menu states, the opponents' menu items and applying a
// settings change.

#include <windows.h>

#include "views/menu_states.h"

void SaveWindowRect(HWND window, int slot);
void RestoreWindowRect(HWND window, int slot);
// A window of a slot without a saved place (or of no slot, -1) is moved
// beside the table, wholly on the screen and clear of the program's other
// windows where there is room; one with a saved place stays where it was put.
void PlaceNewWindow(HWND window, int slot);
// Sizes the main window so that its client area holds the table window, and
// keeps it inside the work area of the screen.
void SizeMainWindowToTable(HWND table);
void RenamePlayerMenuItems();
void LayoutWindows(bool smallCards, bool cardPictures, bool tableLayout);
void ApplySettingsChange(bool tableLayout, bool smallCards, bool cardPictures, bool restart);
// The Settings command for a game kind (parameter: the room level of the
// pub's entry, or -1): the Settings dialog of the kind, then an accepted
// change applied and every window drawn again.
void ShowSettingsDialog(int gameKind, int parameter);
void RefreshScoreWindows(bool withSheets);
void RedrawChildWindows(bool withScore, bool withSheets);
void InvalidateAllWindows();
void CloseCardWindows();
// A window of a seat's open cards lies so far under the table that it cannot be read.
bool OpenCardsWindowCovered();
// The menu states as the game stands now: the one rule for what the menu bar
// shows and for what a command may do when it arrives, whether from the menu,
// a key or a message that another window posts.
MenuStates CurrentMenuStates();
// False for a command whose menu item the states grey; a command without a
// menu item, or one the states leave alone, is enabled.
bool CommandEnabled(int id);
void UpdateMenuStates();
// When the table barely fits the desktop the system's taskbar, and only it,
// is hidden while the table is shown; shown again when there is room and at
// every end of the program.
void MakeRoomForTable(bool crowded);
void RestoreTaskbar();
