#pragma once
// Dialog items, controls, menus and dialog windows, as the views and dialogs
// work them: small operations over one Win32 call each, addressed by item id.

#include <windows.h>

#include <cstdint>

#include "toolbox/types.h"

// Dialog items
void DisableDialogItem(HWND dialog, int id);
void EnableDialogItem(HWND dialog, int id);
void SetDialogItemEnabled(HWND dialog, int id, bool enabled);
void SetDialogItemCheck(HWND dialog, int id, bool checked);
bool IsDialogItemChecked(HWND dialog, int id);
void SetDialogItemText(HWND dialog, const char* text, int id);
char* GetDialogItemText(HWND dialog, char* buffer, int id);  // at most 255 characters
void SetDialogItemIndString(HWND dialog, int id, int list, int index);
void HideDialogItem(HWND dialog, int id);
void ShowDialogItem(HWND dialog, int id);
bool IsDialogItemUsable(HWND dialog, int id);
bool IsDialogItemEnabled(HWND dialog, int id);
void OffsetDialogItem(HWND dialog, int id, int dx, int dy);
void MoveDialogItemBy(HWND dialog, int id, int dx, int dy);
void MoveDialogItemTo(HWND dialog, int id, int x, int y);
void InvalDialogItem(HWND dialog, int id);
void RedrawDialogItem(HWND dialog, int id);
void ResetComboBox(HWND dialog, int id);
void GetDialogItemScreenRect(HWND dialog, int id, Rect* rect);
void GetDialogItemMainRect(HWND dialog, int id, Rect* rect);
void GetDialogItemClientRect(HWND dialog, int id, Rect* rect);
int FindControlAt(HWND window, int v, int h, int* part);  // 0: there are no toolbox controls

// Controls, by control number (toolbox/control_numbers.h)
int GetControlValue(int16_t control);
void SetControlValue(int16_t control, int value);
int GetControlMaximum(int16_t control);
void SetControlMaximum(int16_t control, int maximum);

// Menus
void SetMenuItemEnabled(HMENU menu, int id, bool enabled);  // ids below 100 are left alone
void CheckMenuItem(HMENU menu, int id, bool checked);
void InsertMenuItem(HMENU menu, const char* text, int afterId);
void DeleteMenuItem(HMENU menu, int id);
int CountMenuItems(HMENU menu);
void SetMenuItemText(HMENU menu, int id, const char* text);

// Dialog windows
INT_PTR RunModalDialog(HWND owner, int templateId, DLGPROC procedure, LPARAM parameter);
void CenterWindowOnScreen(HWND window);
int DialogFrameWidth(bool withScrollBar);
int DialogFrameHeight(bool withScrollBar, bool withMenu);
