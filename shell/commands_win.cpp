/*
 * Serves a menu or accelerator command by the id in the low word of wParam. A refusal check runs
 * ahead of the switch, which then either handles the id here and answers 1 or hands the message to
 * the table window's procedure. Many commands stop the movies before they open a dialog or save a
 * game. The view, keyboard and sound dialogs report back through the shared flag
 * gSettingsAccepted, and only an accepted dialog has its settings applied to the windows.
 */
#include "shell/commands_win.h"

#include "records/preferences.h"
#include "shell/command_ids.h"
#include "shell/film_folder_win.h"
#include "program/folders.h"
#include "shell/game_files_win.h"
#include "program/game_kind.h"
#include "window_services/shell_open_win.h"
#include "windows/preference_dialogs_win.h"
#include "windows/pub_dialogs_win.h"
#include "media/movie_player.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "program/program_state.h"
#include "shell/shell_strings.h"
#include "shell/shortcut_win.h"
#include "shell/startup_win.h"
#include "toolbox/alerts.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "toolbox/win/window_table_win.h"

namespace {

constexpr int kIndexPleaseWait = 104;  // list 1600

void RunViewSettings() {
    // A full copy, not a reference: the dialog changes the live preferences, and the comparison
    // below needs the old values.
    const PreferencesImage before = gPreferences->data;
    // Cleared before the dialog runs, so that an acceptance left over from an earlier dialog can't
    // count for this one.
    gSettingsAccepted = 0;
    RunScreenViewDialog();
    if (!gSettingsAccepted)
        return;
    const PreferencesImage& after = gPreferences->data;
    RefreshScoreWindows(true);
    // Each flag reports one kind of change. If only screenMode goes from 0 to 2, the first
    // argument is true and the others are false.
    ApplySettingsChange(before.screenMode != after.screenMode || before.roomView != after.roomView,
                        before.superSmallCards != after.superSmallCards,
                        before.fullSizeCards != after.fullSizeCards, false);
    FollowStoryMode();
    if (gWindowHandles[kReceptionSlot] != nullptr)
        ShowReceptionCapital();
}

// For dialogs whose changes need no comparison of old and new values: all four change flags are
// passed as false.
void RunAcceptedDialog(void (*dialog)()) {
    gSettingsAccepted = 0;
    dialog();
    if (gSettingsAccepted)
        ApplySettingsChange(false, false, false, false);
}

// Save and Save as need a game at the table. Without one the player is told
// so, and no file dialog asks for a name that nothing would be written to.
bool GameToSave() {
    if (gWindowObjects[kTableSlot] != nullptr)
        return true;
    ShowNoteAlert(kStrNoGameToSave, 0, "");
    return false;
}

void Quit(HWND window) {
    // CloseMainWindow runs first, so a gQuitting set during that call still counts. If it answers
    // false and gQuitting is zero, the window stays.
    if (CloseMainWindow(window) || gQuitting)
        DestroyWindow(window);
}

}  // namespace

LRESULT DispatchCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    // A refused command also answers 1, so it counts as handled and never reaches the table's
    // procedure.
    if (CommandRefused(LOWORD(wParam)))
        return 1;
    switch (LOWORD(wParam)) {
    case kCmdNew: NewCommand(); break;
    case kCmdOpen:
        StopAllMovies();
        // A game read under a wait would be played on by the wait's own loop.
        // The game it replaces is offered for saving first, as at Quit.
        if (gWaitDepth > 0)
            ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
        else if (OfferToSaveGame())
            OpenGameFile(window);
        break;
    case kCmdCloseAll: CloseAllWindows(true); break;
    case kCmdSave:
        StopAllMovies();
        if (GameToSave())
            SaveGame();
        break;
    case kCmdSaveAs:
        StopAllMovies();
        // The order matters: the target is asked for only when there is a game, and SaveGame is
        // skipped when no target was chosen.
        if (GameToSave() && ChooseSaveTarget(window))
            SaveGame();
        break;
    // Swallowed here with answer 1; without these cases both ids would fall through to the table's
    // procedure.
    case 1006:
    case 1007: break;
    case kCmdQuit: Quit(window); break;
    case kCmdView:
        StopAllMovies();
        RunViewSettings();
        break;
    case kCmdKeyboard:
        StopAllMovies();
        RunAcceptedDialog(RunKeyboardDialog);
        break;
    case kCmdSettings:
        StopAllMovies();
        ShowSettingsDialog(GetGameKind(), -1);
        break;
    case kCmdSound:
        StopAllMovies();
        RunAcceptedDialog(RunSoundDialog);
        break;
    case kCmdInstallFilmFolder:
        if (ShowQuestionAlert(kShellList, kIndexCopyFilmFolder, ""))
            InstallFilmFolder();
        break;
    case kCmdDesktopShortcut:
        if (ShowQuestionAlert(kShellList, kIndexCreateShortcut, ""))
            CreateDesktopShortcut(gProgramFolder, gProgramPath);
        break;
    case kCmdReadRules: OpenManualPage(window, 0, 1); break;
    case kCmdAbout:
        StopAllMovies();
        RunAboutDialog();
        break;
    case kCmdPanic:
        // The whole game goes: the windows beside the table too, which
        // minimising their owner leaves on the screen.
        StopAllMovies();
        ShowOwnedPopups(window, FALSE);
        ShowWindow(window, SW_MINIMIZE);
        break;
    case kCmdCheckUpdates: OpenWebPage(window, WebPage::Update); break;
    case kCmdHomepage: OpenWebPage(window, WebPage::Home); break;
    case kCmdClubpage: OpenWebPage(window, WebPage::Club); break;
    case kCmdQuickTimeDownload: OpenWebPage(window, WebPage::QuickTimeDownload); break;
    case kCmdStylesComparison: ShowStylesComparison(); break;
    // wParam goes on whole, with the notification code in its high word, and the table procedure's
    // own answer is returned.
    default: return TableWindowProc(window, WM_COMMAND, wParam, lParam);
    }
    return 1;
}
