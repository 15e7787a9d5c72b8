#pragma once
// What the side windows and dialogs need of the program around them: the
// module their templates come from, the system's last error, the window
// table's closing, the places of new windows, applying a settings change
// and the Settings command. Each has a body that does nothing
// (or answers "not there"); the program puts its own in place at start-up,
// tests that open the windows put the program's or their own.

#include <windows.h>

#include "toolbox/scoped_seam.h"

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // ---- The program ----
    // The module whose dialog templates and pictures the windows are made of.
    virtual HINSTANCE ModuleInstance() { return nullptr; }
    // The system's text for the thread's last error, in a box.
    virtual void ShowLastSystemError() {}

    // ---- The window table ----
    // Destroys a window of the table, deletes its object and empties its slot;
    // false when the close is refused (a wait or a sound start runs).
    virtual bool CloseChildWindow(HWND /*window*/) { return false; }

    // ---- Window places, kept in the preferences per slot ----
    virtual void SaveWindowRect(HWND /*window*/, int /*slot*/) {}
    // A window of a slot with a saved place goes back there.
    virtual void RestoreWindowRect(HWND /*window*/, int /*slot*/) {}
    // A window of a slot without a saved place (or of no slot, -1) goes beside
    // the table, wholly on the screen and clear of the program's other windows.
    virtual void PlaceNewWindow(HWND /*window*/, int /*slot*/) {}

    // ---- Settings ----
    // After a settings dialog was accepted: the table, the windows and the
    // menus follow the new settings, and the profile is written.
    virtual void ApplySettingsChange(bool /*tableLayout*/, bool /*smallCards*/, bool /*cardPictures*/,
                                     bool /*restart*/) {}
    // The Settings command for a game kind (the room level of the pub's entry,
    // or -1): the dialog, then the change applied.
    virtual void ShowSettingsDialog(int /*gameKind*/, int /*parameter*/) {}
};

WindowServices& CurrentWindowServices();
WindowServices* SetWindowServices(WindowServices* services);  // null restores the empty ones

using ScopedWindowServices = ScopedSeam<WindowServices, SetWindowServices>;
