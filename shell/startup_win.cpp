/*
 * Takes the program from its main window to a started game, and on closing stops the movies,
 * closes the windows and saves the profile. The start is one straight sequence whose later steps
 * use what earlier ones left in globals such as gPreferences and gStoryMode, so its order matters.
 * A quit requested on the way ends it early.
 */
#include "shell/startup_win.h"

#include "records/preferences.h"
#include "shell/game_kind_names.h"
#include "shell/game_objects_win.h"
#include "media/media_objects_win.h"
#include "media/movie_player.h"
#include "media/sound_player.h"
#include "shell/profile.h"
#include "program/program_state.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/modules_win.h"
#include "toolbox/win/window_table_win.h"
#include "views/pub_tables.h"
#include "windows/preference_dialogs_win.h"
#include "windows/pub_dialogs_win.h"

namespace {

constexpr int kEditionMarker = 999;

// SW_SHOWNORMAL also brings a minimized or maximized window back to its normal size.
void ShowMainWindowInFront() {
    ShowWindow(gMainWindow, SW_SHOWNORMAL);
    SetForegroundWindow(gMainWindow);
}

}  // namespace

// The resource's presence alone decides; its contents are not loaded.
void SetEditionFromResources() {
    gEnglishLanguage =
        FindResourceW(gAppInstance, MAKEINTRESOURCEW(kEditionMarker), MAKEINTRESOURCEW(10)) != nullptr;
}

void RunStartupSequence() {
    // The edition comes first: the rules records' defaults and the menu texts depend on it.
    SetEditionFromResources();
    if (!LoadProfile()) {
        RequestQuit();
        return;
    }
    ConvertMenuTexts();
    CreateMediaObjects(gPreferences, -1);
    // The result of CreateMediaObjects is not looked at; a pending quit request is what stops the
    // start here.
    if (QuitRequested())
        return;
    SettleStoryMode(gPreferences->data.storyWord);
    CreateGameObjects();
    gPreferences->Validate();
    ApplySkatSettings();
    gTableKind = uint8_t(GetGameKind());
    ShowMainWindowInFront();
    CreateGameServer();
    CreateSoundPlayer(gPreferences, -1, GameSoundTag(GetGameKind()));
    if (QuitRequested())
        return;
    gOrganizerRunning = gPreferences->data.serverSwitch != 0;
    StartNewGame(true, true);
    ShowMainWindowInFront();
    ShowStartNotes();
    if (gStoryMode)
        ShowIntro();
    ShowMainWindowInFront();
    if (gWindowHandles[kReceptionSlot] != nullptr)
        ResetReceptionGreeting();
    RenamePlayerMenuItems();
}

bool CloseMainWindow(HWND) {
    StopAllMovies();
    // The answer is held until after SaveProfile, so what closing the windows changes in the
    // profile's data is still written.
    const bool closed = CloseAllWindows(true);
    SaveProfile();
    return closed;
}
