// Games opened at the table in their card play: the table goes on from the
// trick on the table as its own play goes on, the seats before the human and
// those after him each in turn, or it refuses a file whose state does not
// hang together with its play, and the running game stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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
size_t DokoStateAt(const std::vector<uint8_t>& file) { return DealStateAt(file) + sizeof(DealState); }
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

// New Deal at seed 3, the player passing: the cards are played.
void DealIntoPlay(TableFixture& t) {
    SeedRandom(3);
    t.view->OnCommand(kItemNewDeal);
    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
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

// The table, playing a game of its own, refuses opened.dat with the fault
// and goes on with its game as it was.
void ExpectRefusedWithTheRunningGameStaying(TableFixture& t, GameFileFault fault) {
    t.OpenTable();
    SeedRandom(1);
    t.game.NewGame(false);
    const std::vector<uint8_t> before = SessionSnapshot(t.game);
    EXPECT_EQ(t.table.document.LoadGameFile("opened.dat", true), fault);
    EXPECT_EQ(SessionSnapshot(t.game), before);
}

// Game files saved in their card play, each with one field changed so that
// it no longer agrees with the play: a marriage whose partner is known but
// that no trick found (the marriage seat, no longer the declarer, would be
// made soloist against four), a collect of the trick pending while the trick
// on the table is half played, a reservation state of a deal thrown in or of
// an exchange nobody took up, a computer seat's hand out of its order, and
// Kontra places the play has not shown. Each is refused with the running
// game unchanged; each mended as the play has it (the marriage's partner
// found in the first trick, which he won; the round settled; the hand in its
// order) opens and plays to its end.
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
    const auto settled = [](std::vector<uint8_t>& f) {
        Change<DokoState>(f, DokoStateAt(f), [](DokoState& d) { d.reservationState = kReservationSettled; });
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
        // A game in card play whose reservation state says the deal was
        // thrown in, or its card exchange taken up by nobody: scoring would
        // book the game played as never played.
        {"reservation-state-32-in-card-play.dat", GameFileFault::DealState, settled},
        {"reservation-state-64-in-card-play.dat", GameFileFault::DealState, settled},
        // A computer seat's hand out of the order its game sorted it in:
        // its rules found no card by their places.
        {"engine-hand-out-of-its-order.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             uint8_t* hand = f.data() + EngineBlockAt(f) + offsetof(EngineBlock, seats) + sizeof(SeatRecord);
             std::rotate(hand, hand + 2, hand + 3);
         }},
        {"engine-hand-two-cards-swapped.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             uint8_t* hand = f.data() + EngineBlockAt(f) + offsetof(EngineBlock, seats) + 3 * sizeof(SeatRecord);
             std::swap(hand[4], hand[5]);
         }},
        // A marriage seeking its partner whose kind carries the throw-in
        // flag was never settled and was booked as a solo; a solo whose kind
        // was made the normal game was booked one seat against three at
        // single values.
        {"marriage-seeking-with-the-throw-in-flag.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             Change<EngineBlock>(f, EngineBlockAt(f), [](EngineBlock& b) { b.gameKind = kMarriage; });
         }},
        {"solo-made-a-normal-game-of-its-soloist.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             Change<EngineBlock>(f, EngineBlockAt(f), [](EngineBlock& b) { b.gameKind = kSuitSolo; });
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
        ExpectRefusedWithTheRunningGameStaying(t, c.fault);

        c.mend(bytes);
        files.files["opened.dat"] = bytes;
        ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        const int games = ScoreHead(t.game.ScoreList()).count;
        t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
        ExpectPlayedToItsEnd(t, games);
    }
}

// The reservation round's other states say nothing scoring reads: a game in
// card play saved with any of them opens, is booked as the game played, and
// its save after the game opens again.
TEST(LoadedCardPlay, AGameWithAnotherStateOfItsSettledRoundIsBookedAsPlayed) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    for (const int state : {1, 2, 4, 128, 144}) {
        const std::string file = "reservation-state-" + std::to_string(state) + "-in-card-play.dat";
        SCOPED_TRACE(file);
        files.files["opened.dat"] = ReadTestFile(file);
        TableFixture t;
        t.OpenTable();
        ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        ASSERT_EQ(t.game.State().reservationState, state);
        const int games = ScoreHead(t.game.ScoreList()).count;
        t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
        ExpectPlayedToItsEnd(t, games);
        const GameResult* booked = LastScoreEntry(t.game.ScoreList());
        ASSERT_NE(booked, nullptr);
        EXPECT_EQ(booked->gameKind, kNormalGame);
        EXPECT_NE(booked->values[0], 0);
        EXPECT_EQ(booked->values[0] + booked->values[1] + booked->values[2] + booked->values[3], 0);
        ASSERT_TRUE(t.table.document.SaveGameFile("after.dat", kPhaseGameOver).ok);
        TableFixture reopened;
        reopened.OpenTable();
        EXPECT_EQ(reopened.table.document.LoadGameFile("after.dat", true), GameFileFault::None);
    }
}

// Counts a file brings at the top of their fields stay there as games are
// dealt and solos played, and every save after a game opens again: a game in
// its card play with its games played at the top, one after its result with
// a reserved word of its rules changed, and a seat's solos and the games
// ever scored at the top as the seat declares the next.
TEST(LoadedCardPlay, CountsAtTheTopOfTheirFieldsStayThereAndTheSavesOpen) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    const auto saveAndReopen = [](TableFixture& t) {
        ASSERT_TRUE(t.table.document.SaveGameFile("after.dat", kPhaseGameOver).ok);
        TableFixture reopened;
        reopened.OpenTable();
        EXPECT_EQ(reopened.table.document.LoadGameFile("after.dat", true), GameFileFault::None);
    };
    struct Case {
        const char* file;
        int16_t gamesAfter;  // the games played once two more are dealt
    };
    const Case cases[] = {
        {"games-played-at-the-top-in-card-play.dat", INT16_MAX},
        {"rules-reserved-word-changed-after-the-result.dat", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files.files["opened.dat"] = ReadTestFile(c.file);
        TableFixture t;
        t.OpenTable();
        ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        const int phase = t.table.document.Header().savedPhase;
        if (phase == kSavedInCardPlay) {
            const int games = ScoreHead(t.game.ScoreList()).count;
            t.view->TakeLoadedGame(phase);
            ExpectPlayedToItsEnd(t, games);
            saveAndReopen(t);
        }
        t.game.SetComputerSeats(true, true, true, true);
        SeedRandom(5);
        for (int game = 0; game < 2; ++game) {
            ComputerGameChecks checks;
            EXPECT_NE(PlayComputerGame(t.game, nullptr, checks), ComputerGameEnd::Failed);
            saveAndReopen(t);
        }
        EXPECT_EQ(t.game.Deal().gamesPlayed, c.gamesAfter);
    }

    TableFixture saved;
    saved.game.Deal().gamesPlayed = INT16_MAX;
    saved.game.Deal().solosPlayed[1] = INT16_MAX;
    saved.preferences.data.optionWords1844[8] = INT16_MAX;  // the games ever scored
    saved.table.DealHands(kMarriageDeal);
    saved.table.StartPlay(1, kDiamonds, kSuitSolo);
    EXPECT_EQ(saved.game.Deal().gamesPlayed, INT16_MAX);
    EXPECT_EQ(saved.game.Deal().solosPlayed[1], INT16_MAX);
    ASSERT_TRUE(saved.table.document.SaveGameFile("solo.dat", kSavedInCardPlay).ok);
    TableFixture t;
    t.OpenTable();
    ASSERT_EQ(t.table.document.LoadGameFile("solo.dat", true), GameFileFault::None);
    t.view->TakeLoadedGame(kSavedInCardPlay);
    ExpectPlayedToItsEnd(t, 0);
    EXPECT_EQ(t.preferences.data.optionWords1844[8], INT16_MAX);
    saveAndReopen(t);
}

// A deal dealt is counted among the games played, by the deal and by the
// computer player alike. A file whose deal no count holds, as a damaged file
// brought it (its games played 0, its reservations not yet settled, the solo
// they gave not counted) is refused, and so is one whose two counts differ,
// as another file brought them (its games played 1 where the computer player
// counts 43, its reservations unsettled); the running game stays. Mended, the games played as the computer player
// counts them, the deal is dealt again from its own cards and played to its
// end; the replay counts no game, and its save opens again.
TEST(LoadedCardPlay, ADealNoCountOfTheGamesPlayedHoldsIsRefused) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    const std::vector<uint8_t> found = ReadTestFile("dealt-deal-counted-by-no-game.dat");
    ASSERT_GT(found.size(), EngineBlockAt(found) + sizeof(EngineBlock));
    int16_t counted = 0;  // the games the computer player counts
    std::memcpy(&counted, found.data() + EngineBlockAt(found) + offsetof(EngineBlock, gamesPlayed), sizeof counted);
    ASSERT_GT(counted, 1);
    std::vector<uint8_t> mended = found;
    std::memcpy(mended.data() + DealStateAt(mended) + offsetof(DealState, gamesPlayed), &counted, sizeof counted);
    std::vector<uint8_t> fewer = mended, counterChanged = mended;
    Change<DealState>(fewer, DealStateAt(fewer), [](DealState& d) { d.gamesPlayed = 5; });
    Change<EngineBlock>(counterChanged, EngineBlockAt(counterChanged), [](EngineBlock& b) { b.gamesPlayed = 5; });
    const std::vector<uint8_t> firstGame = ReadTestFile("deal-unsettled-counted-as-the-first-game.dat");
    for (const auto& [what, bytes] :
         {std::pair{"as found", found}, {"fewer games played", fewer},
          {"the computer player's count changed", counterChanged},
          {"another deal unsettled and counted as the series' first game", firstGame}}) {
        SCOPED_TRACE(what);
        files.files["opened.dat"] = bytes;
        TableFixture t;
        ExpectRefusedWithTheRunningGameStaying(t, GameFileFault::DealState);
    }

    files.files["opened.dat"] = mended;
    TableFixture t;
    t.OpenTable();
    ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
    const int games = ScoreHead(t.game.ScoreList()).count;
    t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt) << "dealt again";
    t.view->OnCommand(kItemPass);
    if (t.view->Phase() == kPhaseDealt)
        t.view->OnCommand(kItemContinue);
    ExpectPlayedToItsEnd(t, games);
    EXPECT_EQ(t.game.Deal().gamesPlayed, counted);
    ASSERT_TRUE(t.table.document.SaveGameFile("after.dat", kPhaseGameOver).ok);
    TableFixture reopened;
    reopened.OpenTable();
    EXPECT_EQ(reopened.table.document.LoadGameFile("after.dat", true), GameFileFault::None);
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
    DealIntoPlay(t);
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

// Series saved by the self-play tool just after they ended at their game
// limit, with and without nines: each opens, and its next series is dealt
// and played to its end.
TEST(LoadedSeriesEnd, ASeriesSavedAtItsGameLimitOpensAndTheNextSeriesIsPlayed) {
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    for (const char* file : {"series-ended-by-its-game-limit.dat", "series-ended-by-its-game-limit-without-nines.dat"}) {
        SCOPED_TRACE(file);
        files.files["opened.dat"] = ReadTestFile(file);
        TableFixture t;
        t.OpenTable();
        ASSERT_EQ(t.table.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        t.view->TakeLoadedGame(t.table.document.Header().savedPhase);
        DealIntoPlay(t);
        ASSERT_EQ(t.view->Phase(), kPhasePlay);
        ExpectPlayedToItsEnd(t, 0);
    }
}

}  // namespace
