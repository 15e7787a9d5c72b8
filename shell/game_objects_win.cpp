// The long-lived game objects of the start-up: the game document, the three
// games bound to it and to the rules records, and the organizer.

#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "doko/program_flags.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "shell/game_file_target.h"
#include "program/game_kind.h"
#include "shell/game_files_win.h"
#include "shell/organizer_host_win.h"
#include "shell/game_objects_win.h"
#include "shell/profile.h"
#include "program/program_state.h"
#include "shell/window_table_win.h"
#include "skat/skat_session.h"
#include "toolbox/win/app_window_win.h"

namespace {

// The game document of the Windows program: the first save of a game asks for
// the file with the system's dialog; later saves write to the file named there.
class WinGameDocument final : public GameDocument {
public:
    bool SaveAs(int phase, int) override {
        if (!EnsureSaveTarget(gMainWindow))
            return false;
        const SaveOutcome outcome = SaveGameFile(gGameFileTarget.SavePath(), phase);
        if (!outcome.ok)
            ShowSaveFailure(outcome);
        return outcome.ok;
    }
    bool Open(int) override { return OpenGameFile(gMainWindow); }
};

}  // namespace

void CreateGameObjects() {
    BindProgramFlags(&gStoryMode, &gOrganizerRunning, &gIsSchafkopf);
    gGameDocument = new WinGameDocument;
    gSkatGame = new SkatGame;
    gDokoGame = new DokoGame;
    gSchafGame = new SchafGame;
    gGameDocument->Attach(gSkatGame, gDokoGame, gSchafGame, gPreferences);
    gSkatGame->AttachDocument(gPreferences, gGameDocument, 0);
    gDokoGame->AttachDocument(gPreferences, gDokoSettings, gGameDocument);
    gSchafGame->AttachDocument(gPreferences, gSchafSettings, gDokoSettings, gGameDocument);
}

void ApplySkatSettings() {
    if (gSkatGame != nullptr)
        gSkatGame->ApplySettings(gPreferences);
}

void CreateGameServer() {
    TournamentServer* server = CreateGameServer(gSkatGame, gPreferences, gDokoSettings, gSchafSettings);
    server->SeatOwnParticipantFirst(true);
    // The organizer plays the program's game at the user's table.
    server->SetGameKind(GetGameKind());
    InstallOrganizerHost();
}

void TickGameServer() {
    if (TournamentServer* server = Tournament())
        server->Tick();
}

bool LoadGameFile(const char* path) {
    // The start notes, once ticked away, stay away: a game saved before
    // the tick carries the old setting.
    const bool notesHidden = gPreferences != nullptr && gPreferences->data.startNotesHidden == 1;
    // A refused file has been reported and leaves the running game as it was.
    if (gGameDocument == nullptr || gGameDocument->LoadGameFile(path) != GameFileFault::None)
        return false;
    if (notesHidden)
        gPreferences->data.startNotesHidden = 1;
    // A file whose user has no name shows the default one, as a profile without it does.
    if (gPreferences != nullptr)
        FillDefaultPlayerName(gPreferences->data);
    RunOrganizerOfLoadedGame();
    ShowLoadedGame();
    // The organizer's table taking the file's game changes nothing of it.
    if (ResumeOrganizerAfterLoad())
        gGameModified = 0;
    return true;
}
