/*
 * Runs the open and save dialogs and passes their outcome to gGameFileTarget. Both go through
 * RunFileDialog, which calls the system's dialog unless another function is installed. A name
 * chosen for saving becomes the target at once, while an opened file is entered before loading and
 * taken back if LoadGameFile refuses it. Cancelling leaves the target untouched.
 */
#include "shell/game_files_win.h"

#include <commdlg.h>

#include <cstring>

#include "shell/game_file_target.h"
#include "program/game_kind.h"
#include "shell/game_objects_win.h"
#include "shell/shell_strings.h"
#include "toolbox/edition.h"
#include "toolbox/string_lists.h"
#include "toolbox/win/app_window_win.h"

namespace {

// "Spieldatei {*.dat}" with "*.dat", then "All files {*.*}" with "*.*".
std::string DialogFilter() {
    // The dialog reads null-terminated pairs up to an empty string: the last append ends "*.*",
    // and the terminator that c_str() adds closes the list. The nulls are appended by count
    // because a plain literal would stop at the first one.
    std::string filter = IndString(kStrGameFileFilter, 0);
    filter.append(1, '\0').append("*.dat").append(1, '\0');
    filter += IndString(kStrAllFilesFilter, 0);
    filter.append(1, '\0').append("*.*").append(1, '\0');
    return filter;
}

bool SystemFileDialog(HWND owner, bool save, std::string* name) {
    char chosen[kGameFileNameCapacity] = {};
    // A name of 259 characters still fits with its terminator; a longer one is left out, and the
    // dialog starts with an empty name.
    if (name->size() < sizeof chosen)
        std::memcpy(chosen, name->c_str(), name->size() + 1);
    const std::string filter = DialogFilter();
    const std::string title = IndString(kSaveDialogTitleList, kIndexSaveDialogTitle);
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = sizeof chosen;
    dialog.lpstrDefExt = "dat";
    if (save) {
        dialog.lpstrTitle = title.c_str();
        dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    } else {
        dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    }
    // A name too long for the buffer is refused by the dialog itself, never cut.
    if (!(save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)))
        return false;
    *name = chosen;
    return true;
}

FileDialogFunction gFileDialog = nullptr;

bool RunFileDialog(HWND owner, bool save, std::string* name) {
    return (gFileDialog ? gFileDialog : SystemFileDialog)(owner, save, name);
}

void RepaintAfterDialog() {
    // Given a null window, InvalidateRect would repaint every window on the screen.
    if (gMainWindow != nullptr)
        InvalidateRect(gMainWindow, nullptr, FALSE);
}

}  // namespace

FileDialogFunction SetFileDialogFunction(FileDialogFunction dialog) {
    // The old value may be null; passing it back later restores the system's dialog.
    FileDialogFunction old = gFileDialog;
    gFileDialog = dialog;
    return old;
}

bool ChooseSaveTarget(HWND owner) {
    std::string name = gGameFileTarget.Proposal(GetGameKind(), gEnglishLanguage != 0);
    if (!RunFileDialog(owner, true, &name))
        return false;
    gGameFileTarget.ChosenForSave(name);
    RepaintAfterDialog();
    return true;
}

bool EnsureSaveTarget(HWND owner) { return gGameFileTarget.Known() || ChooseSaveTarget(owner); }

bool OpenGameFile(HWND owner) {
    std::string name = DefaultGameFileName(GetGameKind(), gEnglishLanguage != 0);
    if (!RunFileDialog(owner, false, &name))
        return false;
    // A refused file leaves everything as it was, the file that Save writes
    // and the name its dialog proposes too.
    const GameFileTarget before = gGameFileTarget;
    gGameFileTarget.Opened(name);
    RepaintAfterDialog();
    if (LoadGameFile(name.c_str()))
        return true;
    gGameFileTarget = before;
    return false;
}
