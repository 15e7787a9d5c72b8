#pragma once
// The game-file dialogs: the save dialog that chooses where Save writes, and
// the open dialog that chooses a saved game to load.

#include <windows.h>

#include <string>

// How a file dialog is run: save or open, with the proposed name in and the
// chosen full path out; false on Cancel. Tests put their own in place.
using FileDialogFunction = bool (*)(HWND owner, bool save, std::string* name);
FileDialogFunction SetFileDialogFunction(FileDialogFunction dialog);  // null restores the system's

// Runs the save dialog (proposing the current target, an opened file or the
// default name); a chosen name becomes the target of Save.
bool ChooseSaveTarget(HWND owner);

// The target of Save, asking for it when no save dialog chose one yet.
bool EnsureSaveTarget(HWND owner);

// The Open command: runs the open dialog and loads the chosen game. The file
// becomes the save dialog's proposal, never the target of a Save by itself.
bool OpenGameFile(HWND owner);
