#pragma once
// The preference and information dialogs: their openers, their procedures
// and the small item helpers they share.

#include <windows.h>

#include <string>

#include "windows/preference_models.h"

// ---- The openers: the Preferences and Help menus and the start ----

// The Settings dialog of the game kind (Skat and others: a placeholder). The
// Doppelkopf dialog hands an accepted change to the live rules record and
// preferences; true when the change was accepted. Applying it is the
// Settings command's (ShowSettingsDialog, in the shell).
bool RunSettingsDialog(int gameKind, int parameter);
// The Schafkopf rules, for the Schafkopf table; true when accepted.
bool RunSchafSettingsDialog();
// The Screen View, Keyboard Layout, Sound and About dialogs; the command that
// runs one learns from gSettingsAccepted whether OK ended it.
void RunScreenViewDialog();
void RunKeyboardDialog();
void RunSoundDialog();
void RunAboutDialog();
void ShowStylesComparison();
bool ShowStartNotes();  // false when the player asked not to see them again
void ShowIntro();
void ShowUpdateNotesDialog();

// ---- The procedures ----

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// lParam of the opening: the rules record to edit (the Settings dialog's copy).
INT_PTR CALLBACK AdditionalSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConventionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ScreenViewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SoundSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KeyboardLayoutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IntroDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StartNotesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StylesComparisonDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK UpdateNotesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The sister games' dialogs: OK and Cancel end them with 0.
INT_PTR CALLBACK PreferencesPlaceholderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

namespace dialog_items {

std::string Text(HWND dialog, int id);
void SetText(HWND dialog, int id, const std::string& text);
bool Checked(HWND dialog, int id);
void Check(HWND dialog, int id, bool on);
void Enable(HWND dialog, int id, bool on);
// A drop-down list: its entries, the selection (-1 none).
void AddEntry(HWND dialog, int id, const std::string& text);
int Selection(HWND dialog, int id);
void Select(HWND dialog, int id, int position);
// A stop alert that belongs to the dialog, so that the dialog waits for it.
void ShowDialogStopAlert(HWND dialog, int list, int index, const char* text);
// Ends a preference dialog; its command learns from gSettingsAccepted whether
// OK ended it.
void EndPreferenceDialog(HWND dialog, bool accepted);
// Help, OK and Cancel, as every preference dialog has them: Help opens the
// dialog's page of the manual, OK ends the dialog once accept has taken the
// form, Cancel ends it. False for any other item.
bool PressPreferenceButton(HWND dialog, int id, int manualPage, bool (*accept)(HWND dialog));
// An owner-drawn picture item, drawn whole with the program palette.
void DrawPictureItem(HBITMAP bitmap, const DRAWITEMSTRUCT* item);
// Shows the range refusal for a number field and puts the focus on it.
void RefuseNumber(HWND dialog, int id, NumberRange range);
// The owner of the dialogs: the main window, or the table when asked.
HWND Owner();

}  // namespace dialog_items
