#pragma once
// The window table and the table window: opening the table (New), closing
// windows, saving the running game from the shell, and the table window's
// procedure, which turns window messages into operations of the table view.
// Window layout, redraws, menus and settings changes: window_layout_win.h.

#include <windows.h>

#include <cstdint>

#include "window_services/table_views_win.h"  // the table view of slot 0

class TableMouse;

// True, with a beep, for a command whose menu item is grey: it is refused
// wherever it comes from. Under a wait the commands that change the game are
// left to the table, which asks the player to wait.
bool CommandRefused(int id);
// The New command: the table the program waits on (the reception after the
// cemetery) is closed and opened anew, the story started again.
void NewCommand();
// After story mode was switched: a table made for the other mode is opened
// anew, at the pub's reception in story mode, else waiting to deal. A running
// game is offered for saving first; when the player cancels, the game and
// its mode stay.
void FollowStoryMode();
// New: marks the game started and modified, opens the table window, lays it
// out and lets the organizer take its first step.
void StartNewGame(bool resetSeries, bool show);
// Creates the table window with its view, or brings it to the front.
void OpenTableWindow(bool resetSeries, bool show);
// False when the close is refused (a wait or a sound start runs, or the
// player cancelled the save question); closing the table closes every window.
bool CloseChildWindow(HWND window);
bool CloseAllWindows(bool all);
void CloseSideWindows();
void GoToReception();
// The Meal Break command of a table: the restaurant, then the capital it
// left at the reception and the table drawn again.
void MealBreakCommand(TableView& view);
// True when the running game was written; during a wait the save is put off
// to the next tick.
bool SaveGame();
// False when the player cancelled; save tells whether to save first.
bool AskSaveGame(bool& save);
// Before the running game is left (the table closed, another game opened):
// a changed game is offered for saving. False when the player cancelled or
// the save did not happen; the game is then kept.
bool OfferToSaveGame();
void NextAnnouncement();
// The table shows a game file just read into the running game.
void ShowLoadedGame();
void TickTableView(uint32_t tick);

// The table window's procedure of the program's game kind; the main window
// passes it keys, characters, menu initialisation and activation, and every
// command it does not serve.
LRESULT TableWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The Doppelkopf table's procedure (kind 1), the Skat table's (kind 0) and
// the Schafkopf table's (kind 2).
LRESULT DokoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DokoDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SkatWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A control that stands on the paper of a question or declaration box takes
// the paper's colour: the brush to answer its colour message with.
LRESULT ChoiceBoxPaperColour(HDC dc);
INT_PTR CALLBACK SkatDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SchafWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SchafDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The messages the tables' procedures share: painting, keys,
// the mouse, menus, colours and sounds; a command goes to the table's own
// runner. Without a view the procedure only answers.
using TableCommandRunner = void (*)(HWND table, int id, int notification);
LRESULT TableWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TableView* view,
                               TableMouse* mouse, TableCommandRunner runCommand);

// Paints the table window's content offscreen.
void PaintTable(HWND window, TableView& view);
// A table dialog's messages: the dialog is set up, painting goes to the
// table's procedure once its view exists, and colours and commands answer
// what the procedure answers.
// The table procedures are called directly, not through Windows.
using TableProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TableDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool viewExists,
                           TableProcedure procedure);
// A table dialog's initialisation: it becomes the port, in the table's font.
void InitTableDialog(HWND table);
// The table window's destroy message: every window of the table goes with it.
void DestroyTableWindows(HWND table);

// The table dialogs of the three kinds.
inline constexpr int kTableDialog = 1506;
inline constexpr int kSkatTableDialog = 1406;
inline constexpr int kSchafTableDialog = 1606;
