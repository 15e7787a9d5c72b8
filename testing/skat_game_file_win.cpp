#include "testing/skat_game_file_win.h"

#include <algorithm>

#include "organizer/game_server.h"
#include "program/program_objects.h"
#include "records/organizer_records.h"
#include "skat/skat_score_list.h"
#include "views/skat_table_view.h"

namespace {

// The program's game objects set up as SkatTable.exe has them: the document
// and the organizer keep a Skat game.
void PlaySkat(ProgramObjects& program) {
    program.document.SetGameKind(kDocumentSkat);
    gGameServer->SetGameKind(kOrganizerSkat);
}

}  // namespace

std::vector<SkatGameResult> SavedSkatGames(const std::string& path) {
    ProgramObjects program;
    PlaySkat(program);
    std::vector<SkatGameResult> games;
    if (program.document.LoadGameFile(path, true) != GameFileFault::None)
        return games;
    const Handle list = program.skat.ScoreRecord();
    for (int32_t i = 0; i < SkatScoreCount(list); ++i)
        games.push_back(ReadSkatScoreEntry(list, i));
    return games;
}

bool WriteSkatDeal(const std::string& path, const std::array<uint8_t, 32>& deck, int dealer,
                   const PreferencesImage& preferences) {
    ProgramObjects program;
    PlaySkat(program);
    program.preferences.data = preferences;
    program.skat.ApplySettings(&program.preferences);
    SkatSessionRecord& r = program.skat.Record();
    std::copy(deck.begin(), deck.end(), r.storedDeal);
    r.dealer = int16_t(dealer);
    program.skat.SetComputerSeats(false, true, true);
    program.skat.NewGame(true);
    return program.document.SaveGameFile(path, kSkatPhaseBidding).ok;
}
