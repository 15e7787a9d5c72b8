// The Beginner Notes window on Win32. The window belongs to the main window,
// so it stays while tables come and go; it is destroyed (not only ended) when
// the user is done with it, and forgotten whenever it goes.

#include "windows/beginner_notes_win.h"

#include <windows.h>

#include <string>

#include "doko/doko_game.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/input_win.h"
#include "views/doko_table_view.h"
#include "views/game_kind_texts.h"
#include "views/win_doko_table_view_win.h"
#include "window_services/table_views_win.h"
#include "window_services/window_services_win.h"
#include "windows/beginner_notes.h"

namespace {

constexpr int kNotesDialog = 1556;
constexpr int kNoteItem = 100;
constexpr int kIgnoredCommand = 232;
constexpr int kCloseMode = 1;

HWND gNotesWindow = nullptr;
BeginnerNotes gNotes;
// The announcements the last note saw, to tell a new one.
int gAnnouncementsSeen = 0;

// The Schafkopf record's notes switch (byte 58).
bool SchafNotesOn() { return gSchafSettings != nullptr && gSchafSettings->options50[4] != 0; }

bool NotesSwitchOn(DokoSession& session) {
    if (session.ScoresByPoints())
        return gDokoSettings != nullptr && gDokoSettings->beginnerNotes != 0;
    return SchafNotesOn();
}

void ShowNoteText() {
    if (gNotesWindow == nullptr)
        return;
    const std::string& text = gNotes.Text();
    SetDialogItemText(gNotesWindow, text.substr(0, kNotesTextLimit).c_str(), kNoteItem);
}

void BuildTopic(int topic, DokoSession& session, DokoTableView* view, bool announcementMade) {
    gNotes.SetSources(
        &session,
        [view](int32_t kind, int trumpSuit) {
            return view != nullptr ? view->GameKindText(kind, trumpSuit) : GameKindTextOf(kind, trumpSuit, false);
        },
        announcementMade);
    gNotes.BuildNoteText(topic, false);
    ShowNoteText();
}

INT_PTR CALLBACK BeginnerNotesDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TrackInputMessage(window, message, wParam, lParam);
    switch (message) {
    // The notes take no focus: the table's keys stay with the table while
    // the notes follow the game beside it.
    case WM_INITDIALOG: return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: DestroyWindow(window); return TRUE;
        case kIgnoredCommand: return TRUE;
        default: return FALSE;
        }
    case WM_DESTROY:
        if (gNotesWindow == window)
            gNotesWindow = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

void ShowBeginnerNotes(int topic, int mode, DokoSession* session, DokoTableView* view, bool announcementMade) {
    if (mode == kCloseMode) {
        // Closing touches neither the session nor the view: the callers have none.
        if (gNotesWindow != nullptr)
            DestroyWindow(gNotesWindow);
        gNotesWindow = nullptr;
        return;
    }
    if (session == nullptr)
        return;
    if (gNotesWindow != nullptr) {
        if (session->ScoresByPoints())
            BuildTopic(topic, *session, view, announcementMade);
        return;
    }
    if (!NotesSwitchOn(*session))
        return;
    WindowServices& services = CurrentWindowServices();
    gNotesWindow = CreateDialogParamW(services.ModuleInstance(), MAKEINTRESOURCEW(kNotesDialog), gMainWindow,
                                      BeginnerNotesDialogProc, 0);
    if (gNotesWindow == nullptr) {
        services.ShowLastSystemError();
        return;
    }
    services.PlaceNewWindow(gNotesWindow, -1);
    ShowWindow(gNotesWindow, SW_SHOWNOACTIVATE);
    gNotes.Clear();
    if (!session->ScoresByPoints()) {
        gNotes.SetStringBase(kNotesOtherStringList);
        return;
    }
    gNotes.SetStringBase(kNotesStringList);
    BuildTopic(topic, *session, view, announcementMade);
}

void RefreshBeginnerNotes(int topic) {
    DokoSession* session = gDokoGame;
    int announcements = 0;
    if (session != nullptr && session->HasPlayer())
        announcements = session->Player().Block().announcementCount;
    const bool announcementMade = announcements > gAnnouncementsSeen;
    gAnnouncementsSeen = announcements;
    ShowBeginnerNotes(topic, -1, session, CurrentDokoTableView(), announcementMade);
}

void CloseBeginnerNotes() { ShowBeginnerNotes(0, kCloseMode, nullptr, nullptr, false); }

void EmptyNotesHook() {}
