/*
 * Forwards the requests of the table views to the program's global functions and to the
 * organizer's game server. A single stateless object implements the TableServices interface, and
 * its methods either pass their arguments straight on or read a global at the moment of the call.
 * InstallTableServices hands that object over, then sets up the pub services and the test for
 * typed keys. Answers that depend on the game server fall back to false or 0 while there is none.
 */
#include "shell/table_services_win.h"

#include "media/movie_player.h"
#include "media/sound_player.h"
#include "organizer/game_server.h"
#include "shell/organizer_host_win.h"
#include "shell/profile.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/win/app_window_win.h"
#include "views/table_services.h"
#include "views/win_doko_table_view_win.h"
#include "windows/beginner_notes_win.h"
#include "windows/game_end_dialog_win.h"
#include "windows/side_windows_win.h"
#include "windows/pub_dialogs_win.h"
#include "windows/preference_dialogs_win.h"

namespace {

class WinTableServices final : public TableServices {
public:
    // The leading :: selects the global function. Without it the name would resolve to this
    // member, which would then call itself without end.
    void PlaySoundEvent(int event, int seat) override { ::PlaySoundEvent(event, seat); }
    void StopCurrentSound() override { ::StopCurrentSound(); }
    bool PlayMovie(WindowRef window, int kind, int roomCode, int sound, int seat, bool stopWithSound,
                   bool wait) override {
        return PlayMovieIfAllowed(window, kind, roomCode, sound, seat, stopWithSound, wait);
    }
    // The global is compared as a number, so a value of 2 still reports a running wait after one
    // decrement.
    bool MovieWaitRunning() override { return gMovieWaitRunning > 0; }
    void StopAllMovies() override { ::StopAllMovies(); }
    void RedrawChildWindows(bool withScore, bool withSheets) override {
        ::RedrawChildWindows(withScore, withSheets);
    }
    void InvalidateAllWindows() override { ::InvalidateAllWindows(); }
    void CloseSideWindows() override { ::CloseSideWindows(); }
    void ShowLastTrickWindow() override { ::ShowLastTrickWindow(); }
    void OpenPlayerCardsWindow(int seat) override { ShowOpenCardsWindow(seat); }
    void CloseCardWindows() override { ::CloseCardWindows(); }
    bool CardsWindowCovered() override { return OpenCardsWindowCovered(); }
    void MakeRoomForTable(bool crowded) override { ::MakeRoomForTable(crowded); }
    void ShowCemetery(int kind) override { ShowCemeteryDialog(0, kind); }
    void ShowUpdateNotes() override { ShowUpdateNotesDialog(); }
    void RefreshBeginnerNotes(int situation) override { ::RefreshBeginnerNotes(situation); }
    void CloseBeginnerNotes() override { ::CloseBeginnerNotes(); }
    void SaveProfile() override { ::SaveProfile(); }
    // The null test comes first and short-circuits, so without a game server no series counts as
    // ended.
    bool IsSeriesEndReached(const void* scoreList, int gameNumber) override {
        return gGameServer != nullptr && gGameServer->IsSeriesEndReached(scoreList, gameNumber);
    }
    void ReloadResultList() override { ::ReloadResultList(); }
    int OrganizerSessionKind() override { return gGameServer != nullptr ? gGameServer->SessionKind() : 0; }
    bool OrganizerQualification() override {
        return gGameServer != nullptr && gGameServer->Block().qualificationRound != 0;
    }
    int OrganizerGamesPerTable() override {
        return gGameServer != nullptr ? gGameServer->Block().gamesPerPairing : 0;
    }
    void ShowGameEndDialog(const char* first, const char* second, const char* third, int kind) override {
        ::ShowGameEndDialog(first, second, third, kind);
    }
    void ShowSuggestionMessage(const std::string& text) override { ::ShowSuggestionMessage(text); }
};

}  // namespace

void InstallTableServices() {
    // Static, because SetTableServices receives its address and the object must outlive this
    // function.
    static WinTableServices services;
    SetTableServices(&services);
    InstallPubServices();
    // The lambda captures nothing and looks the view up for each key, so it holds no pointer to a
    // closed view. Without a view the key is not taken.
    SetTableKeyTest([](int character) {
        WinDokoTableView* view = CurrentDokoTableView();
        return view != nullptr && view->TakesTypedKey(character);
    });
}
