// Games opened at the table in their card play: the table goes on from the
// trick on the table as its own play goes on, the seats before the human and
// those after him each in turn, or it refuses a file whose state does not
// hang together with its play, and the running game stays as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "engine/cards.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

std::vector<uint8_t> ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/views/testdata/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Where the session's records lie in a Doppelkopf game file: after the
// version, the header, the tag, the score list and the rules come the deal
// state, the Doppelkopf state and the computer player's block.
size_t DealStateAt(const std::vector<uint8_t>& file) {
    constexpr size_t kScoreListAt = 4 + 138 + 8;
    int32_t scoreList = 0;
    std::memcpy(&scoreList, file.data() + kScoreListAt, sizeof scoreList);
    return kScoreListAt + 4 + size_t(scoreList) + sizeof(DokoSettings);
}
size_t EngineBlockAt(const std::vector<uint8_t>& file) {
    return DealStateAt(file) + sizeof(DealState) + sizeof(DokoState);
}

template <class Record>
void Change(std::vector<uint8_t>& file, size_t at, void (*change)(Record&)) {
    Record record;
    std::memcpy(&record, file.data() + at, sizeof record);
    change(record);
    std::memcpy(file.data() + at, &record, sizeof record);
}

int ProgrammingErrors(const TableFixture& t) {
    int n = 0;
    for (const AlertRequest& alert : t.alerts.sink.alerts)
        n += alert.text.find("Programming error") != std::string::npos;
    return n;
}

// The table has played the opened game to its end: scored, every card
// point taken, nothing shown as a programming error.
void ExpectPlayedToItsEnd(TableFixture& t, int gamesBefore) {
    t.PlayHumanToTheEnd();
    EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
    const EngineBlock& b = t.game.Player().Block();
    EXPECT_EQ(b.cardPoints[0] + b.cardPoints[1] + b.cardPoints[2] + b.cardPoints[3], 240);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).count, gamesBefore + 1);
    EXPECT_EQ(ProgrammingErrors(t), 0) << t.alerts.sink.alerts.back().text;
}

// Game files saved in their eighth trick, each with one field changed so
// that it no longer agrees with the play: a marriage whose partner is known
// but that no trick found (the marriage seat, no longer the declarer, would
// be made soloist against four), a collect of the trick pending while the
// trick on the table is half played, and Kontra places the play has not
// shown. Each is refused with the running game unchanged; each mended as the
// play has it (the marriage's partner found in the first trick, which he
// won) opens and plays to its end.
TEST(LoadedCardPlay, AFileAtOddsWithItsPlayIsRefusedAndMendedPlaysToItsEnd) {
    struct Case {
        const char* file;
        GameFileFault fault;
        void (*mend)(std::vector<uint8_t>&);
    };
    const auto foundInTheFirstTrick = [](std::vector<uint8_t>& f) {
        Change<EngineBlock>(f, EngineBlockAt(f),
                            [](EngineBlock& b) { b.marriageClarifiedTrick = 1; });
    };
    const Case cases[] = {
        {"marriage-found-in-no-trick.dat", GameFileFault::ComputerPlayer, foundInTheFirstTrick},
        {"marriage-found-in-no-trick-without-nines.dat", GameFileFault::ComputerPlayer,
         foundInTheFirstTrick},
        {"collect-pending-mid-trick.dat", GameFileFault::DealState,
         [](std::vector<uint8_t>& f) {
             Change<DealState>(f, DealStateAt(f), [](DealState& d) { d.continuePending = 0; });
         }},
        {"kontra-places-after-an-unknown-one.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             Change<EngineBlock>(f, EngineBlockAt(f), [](EngineBlock& b) {
                 b.kontraList[1] = b.kontraList[2] = kNoSeat;
             });
         }},
        {"kontra-place-not-shown.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             Change<EngineBlock>(f, EngineBlockAt(f), [](EngineBlock& b) {
                 b.kontraList[2] = kNoSeat;
                 b.actingSeat = 2;
             });
         }},
    };
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = ReadTestFile(c.file);
        ASSERT_GT(bytes.size(), EngineBlockAt(bytes) + sizeof(EngineBlock));
        files.files["opened.dat"] = bytes;
        TableFixture t;
        t.OpenTable();
        SeedRandom(1);
        t.game.NewGame(false);
        const std::vector<uint8_t> before = SessionSnapshot(t.game);
        EXPECT_EQ(t.table.document.LoadGameFile("opened.dat", true), c.fault);
        EXPECT_EQ(SessionSnapshot(t.game), before);

        c.mend(bytes);
        files.files["opened.dat"] = bytes;
        ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        const int games = ScoreHead(t.game.ScoreList()).count;
        t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
        ExpectPlayedToItsEnd(t, games);
    }
}

// The trick on the table waits for a seat: the seats before the human play
// as after Put Away, those after him (his card down) as after his card, and
// a trick put away before the save is cleared first. The human then plays
// his one card in the trick, or the trick is complete; his card laid before
// the save stays his. Games of computer seats saved in their card play, each
// trick in each of these states.
TEST(LoadedCardPlay, TheTrickOnTheTableGoesOnFromTheSeatItWaitsFor) {
    struct Shape {
        const char* what;
        bool (*is)(DokoSession&);
        // What the table was doing at the save, beside the trick.
        void (*during)(DokoSession&) = [](DokoSession&) {};
    };
    // The turn of the seat the trick waits for stopped, its announcement shown.
    const auto announcementShown = [](DokoSession& s) {
        s.Deal().announcementInterrupted = 1;
        s.Player().Block().actingSeat = int16_t(s.SeatToMove());
    };
    // The trick half played: the seat it waits for is after the human, or
    // before him.
    const auto afterHuman = [](DokoSession& s) {
        return s.Deal().continuePending == 0 && s.Player().Block().trickCards[0] != 0 &&
               s.SeatToMove() > 0;
    };
    const auto beforeHuman = [](DokoSession& s) {
        const EngineBlock& b = s.Player().Block();
        return s.Deal().continuePending == 0 && b.trickCards[0] == 0 &&
               b.trickCards[b.trickLeader] != 0 && s.SeatToMove() > 0;
    };
    const Shape shapes[] = {
        {"seats after the human to play", afterHuman},
        {"seats before the human to play", beforeHuman},
        {"seats after the human to play, the first one's announcement shown", afterHuman,
         announcementShown},
        {"seats before the human to play, the first one's announcement shown", beforeHuman,
         announcementShown},
        {"a trick put away, a computer seat to lead",
         [](DokoSession& s) {
             return s.Deal().continuePending != 0 && s.Player().Block().trickLeader != 0;
         }},
        {"the human to play",
         [](DokoSession& s) {
             return s.Deal().continuePending == 0 && s.Player().Block().trickCards[0] == 0 &&
                    s.SeatToMove() == 0;
         }},
    };
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        bool found = false;
        for (uint32_t seed = 1; seed < 200 && !found; ++seed) {
            for (int cards = 5 * 4; cards < 6 * 4 && !found; ++cards) {
                TableFixture saved;
                saved.game.SetComputerSeats(true, true, true, true);
                SeedRandom(seed);
                if (!DealAndPlayCards(saved.game, cards) || !shape.is(saved.game))
                    continue;
                found = true;
                shape.during(saved.game);
                ASSERT_TRUE(
                    saved.table.document.SaveGameFile("under-way.dat", kSavedInCardPlay).ok);
                const int humansCard = saved.game.Player().Block().trickCards[0];
                const bool putAway = saved.game.Deal().continuePending != 0;

                TableFixture t;
                t.OpenTable();
                ASSERT_EQ(t.table.document.LoadGameFile("under-way.dat", true),
                          GameFileFault::None);
                const int games = ScoreHead(t.game.ScoreList()).count;
                t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
                const EngineBlock& b = t.game.Player().Block();
                if (!putAway) {
                    EXPECT_EQ(b.trickCards[0], humansCard);
                }
                EXPECT_EQ(t.game.SeatToMove(), t.view->TrickAwaitsPutAway() ? kNoSeat : 0);
                EXPECT_EQ(t.port.ItemUsable(kTableWindow, kItemPutAway),
                          t.view->TrickAwaitsPutAway());
                ExpectPlayedToItsEnd(t, games);
            }
        }
        EXPECT_TRUE(found);
    }
}

// A series without nines that has just ended, saved at the table as the
// player saves it: at its podium, and once the next series has begun. Each
// file opens again where it was saved.
TEST(LoadedSeriesEnd, ASeriesWithoutNinesSavedAtItsEndOpensAgain) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    TableFixture t;
    t.table.rules.withoutNines = 1;
    t.OpenTable();
    SeedRandom(3);
    t.view->OnCommand(kItemNewDeal);
    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    t.PlayHumanToTheEnd();
    ASSERT_EQ(t.view->Phase(), kPhaseGameOver);
    ASSERT_EQ(t.game.Player().Block().trickNumber, 11);
    t.services.seriesEnded = true;
    t.view->OnKey('\r');
    ASSERT_EQ(t.services.gameEnds.size(), 1u) << "the podium";
    for (const int phase : {kPhaseGameOver, kPhaseWaiting}) {
        SCOPED_TRACE(phase);
        t.view->SetPhase(phase, false);
        ASSERT_TRUE(t.table.document.SaveGameFile("series-end.dat", t.view->Phase()).ok);
        TableFixture u;
        u.OpenTable();
        ASSERT_EQ(u.table.document.LoadGameFile("series-end.dat", true), GameFileFault::None);
        u.view->TakeLoadedGame(u.table.document.Header().savedPhase);
        EXPECT_EQ(u.view->Phase(), phase);
        EXPECT_EQ(ScoreCount(u.game.ScoreList()), ScoreCount(t.game.ScoreList()));
        EXPECT_EQ(ProgrammingErrors(u), 0);
    }
}

}  // namespace
