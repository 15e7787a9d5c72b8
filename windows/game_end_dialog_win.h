#pragma once
// The game-end dialog, which names the three best-placed players over a
// picture of the podium, and the box that tells the player which game the
// program suggests. Both are modal and hold no slot of the window table.

#include <windows.h>

#include <string>

inline constexpr int kGameEndNameSize = 64;
// The names on the podium: first, second and third place.
extern char gGameEndNames[3][kGameEndNameSize];
// The podium picture while a game-end dialog is open, else null.
extern HBITMAP gGameEndBitmap;

// kind 1: the end of a series at the table; 2: a league's winners; 8: a cup's.
// Plays the kind's sound, then runs the dialog over the table window; 1
// after OK, 0 after any other close, -1 when no dialog could be made.
INT_PTR ShowGameEndDialog(const char* first, const char* second, const char* third, int kind);
INT_PTR CALLBACK GameEndDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// "Game: " and the text, in an information box of its own (no owner,
// task-modal); answers the box's result.
int ShowSuggestionMessage(const std::string& text);
// The line the suggestion box shows: at most 255 characters.
std::string SuggestionLine(const std::string& text);
