#include "shell/organizer_host_win.h"

#include <windows.h>

#include <fstream>
#include <string>

#include "organizer/tournament_server.h"
#include "program/folders.h"
#include "records/preferences.h"
#include "shell/game_file_target.h"
#include "program/program_state.h"
#include "shell/window_layout_win.h"
#include "shell/window_table_win.h"
#include "toolbox/ticks.h"
#include "toolbox/waits.h"
#include "views/win_doko_table_view_win.h"

namespace {

class WinOrganizerHost final : public OrganizerHost {
public:
    int64_t Seconds() override {
        uint32_t seconds = 0;
        GetDateTime(&seconds);
        return seconds;
    }
    // Only a save dialog names the file: the timer saves a game that has one.
    bool GameHasFileName() override { return gGameFileTarget.Known(); }
    bool SaveGame() override { return ::SaveGame(); }
    bool GameModified() override { return gGameModified != 0; }
    void MarkGameModified() override { gGameModified = 1; }
    bool WaitRunning() override { return gWaitDepth > 0; }
    bool SoundStarting() override { return gSoundStarting > 0; }
    void RefreshWindows() override {
        RefreshScoreWindows(true);
        RedrawChildWindows(true, true);
    }
    // The simulated tables' reports, kept beside the profile.
    void LogReport(const std::string& text) override {
        std::ofstream log(gDataFolder + "organizer.log", std::ios::app);
        log << text << '\n';
    }
};

std::vector<uint8_t> gResultList;

bool SessionRunning(const TournamentServer* server) {
    return server != nullptr && gOrganizerRunning != 0 && server->SessionRunning();
}

}  // namespace

void InstallOrganizerHost() {
    static WinOrganizerHost host;
    if (TournamentServer* server = Tournament())
        server->SetHost(&host);
}

void ReloadResultList() {
    gResultList.clear();
    if (gGameServer != nullptr)
        gResultList = gGameServer->GetSessionSummary();
}

const std::vector<uint8_t>& ResultList() { return gResultList; }

void ClearParticipantsAtFirstGame() {
    TournamentServer* server = Tournament();
    if (server != nullptr && !server->SessionRunning())
        server->ClearParticipants();
}

void EndOrganizerServer() {
    if (TournamentServer* server = Tournament())
        server->EndServer();
}

void StartSessionOfOrganizer() {
    if (TournamentServer* server = Tournament())
        server->StartSession();
}

void StartOrganizerStep(bool reset, bool show) {
    TournamentServer* server = Tournament();
    if (server != nullptr && (gPreferences->data.serverSwitch != 0 || (gStoryMode && gOrganizerRunning))) {
        server->StoreSessionOptions(0, 3);
        if (reset) {
            server->StartSession();
            server->RefreshParticipants(true);
            if (show)
                if (WinDokoTableView* view = CurrentDokoTableView())
                    view->UpdateTitle();
        }
    }
    ReloadResultList();
}

void ContinueOrganizerAfterNewGame(bool reset, bool show) {
    TournamentServer* server = Tournament();
    if (!SessionRunning(server)) {
        StartOrganizerStep(reset, show);
        return;
    }
    // The table window asks for a new pairing with every new game; a user
    // still seated at an unfinished pairing keeps it.
    const int own = server->OwnParticipant();
    if (own >= 0 && server->FindTableOfParticipant(own) < 0)
        server->HandleRequest(own, 3, 1);
    ReloadResultList();
}

void AttachTableToOrganizer() {
    TournamentServer* server = Tournament();
    if (server == nullptr || (gOrganizerRunning == 0 && gPreferences->data.serverSwitch == 0))
        return;
    server->LogOnUser();
    server->AttachClient(dynamic_cast<TableClient*>(CurrentTableView()));
}

void DetachTableFromOrganizer() {
    // The user leaves its table; the games played there stay with its pairing.
    if (TournamentServer* server = Tournament())
        server->AttachClient(nullptr);
}

void RunOrganizerOfLoadedGame() {
    // A game without a running session is the view's own, and the organizer
    // runs as at start-up.
    if (const TournamentServer* server = Tournament()) {
        const bool running = server->SessionRunning() && server->OwnParticipant() >= 0;
        gOrganizerRunning = running ? 1 : uint8_t(gPreferences->data.serverSwitch != 0);
    }
}

bool ResumeOrganizerAfterLoad() {
    TournamentServer* server = Tournament();
    if (server == nullptr)
        return false;
    // The table view is the live seat again: its table goes on with the game
    // it shows or deals, or without a table it asks for its next pairing
    // with New Deal.
    RunOrganizerOfLoadedGame();
    const bool resumed = server->ResumeOwnSeat(dynamic_cast<TableClient*>(CurrentTableView()));
    ReloadResultList();
    return resumed;
}
