/*
 * Reads and writes Skat game files through the program's own document and Skat session, so a test
 * sees a file as the program does. Each public function builds a fresh ProgramObjects and turns it
 * to Skat with PlaySkat before loading or saving. The readers copy what they need into plain
 * values, and a failed load gives back the result still at its defaults. The writer puts settings,
 * deal and dealer in place before it begins the game and saves it.
 */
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

SavedSkatTable ReadSavedSkatTable(const std::string& path) {
    ProgramObjects program;
    PlaySkat(program);
    SavedSkatTable saved;
    if (program.document.LoadGameFile(path, true) != GameFileFault::None)
        return saved;
    const SkatSession& s = program.skat;
    const SkatAnalysis& a = s.Analysis();
    saved.phase = program.document.Header().savedPhase;
    saved.games = SkatScoreCount(s.ScoreRecord());
    saved.code = s.GetGameCode();
    saved.declarer = s.Declarer();
    saved.bid = s.CurrentBid();
    s.GetSkatCards(saved.skat[0], saved.skat[1]);
    // Each seat's cards in one order: the table arranges the places as it shows them.
    for (int seat = 0; seat < 3; ++seat) {
        std::vector<int> held;
        for (int i = 0; i < 10; ++i)
            if (IsCard(s.Deck()[seat * 10 + i]))
                held.push_back(s.Deck()[seat * 10 + i]);
        std::sort(held.begin(), held.end());
        saved.deck.insert(saved.deck.end(), held.begin(), held.end());
        // The 0 keeps the hands apart: without it, hands 5 | 7 9 and 5 7 | 9 would compare equal.
        saved.deck.push_back(0);
    }
    if (s.Record().gameRunning != 0) {
        const EngineBlock& b = s.Player()->Block();
        // trickNumber counts the trick on the table too, so 4 gives the three finished tricks 0 to
        // 2; kTrickCount keeps the index inside the block.
        for (int t = 0; t + 1 < a.trickNumber && t < kTrickCount; ++t) {
            saved.play.push_back(b.tricks[t].leader);
            for (int seat = 0; seat < 3; ++seat) saved.play.push_back(b.tricks[t].cards[seat]);
        }
        // The open trick follows in the same shape, leader then three cards, so each trick takes
        // four values.
        saved.play.push_back(a.leader);
        for (int seat = 0; seat < 3; ++seat) saved.play.push_back(s.GetTrickCardOfSeat(seat));
    }
    saved.points = {a.points[0], a.points[1], a.points[2]};
    return saved;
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
