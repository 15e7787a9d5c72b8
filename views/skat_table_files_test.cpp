// The Skat table's game file: a game saved at the table opens again at the
// phase it was saved in, with its hands, its trick and the piles of the
// tricks taken; a damaged or foreign file leaves the table as it was.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "skat/skat_records.h"
#include "skat/skat_score_list.h"
#include "toolbox/testing/memory_file_backend.h"
#include "views/seat_indicator.h"
#include "views/testing/skat_table_fixture.h"

namespace {

// How far the game is played before it is saved.
enum class Moment { Bidding, Declaration, TrickOnTable, TrickToPutAway, LastTrickToPutAway, GameOver };

// The table brought to a moment with the game kept in its document: the
// human holds against the computer seats and declares the advised game,
// laying away two of his cards (dealtSkat: the skat he took up).
void PlayTo(SkatTableFixture& t, Moment moment, std::array<int, 2>* dealtSkat = nullptr) {
    t.KeepGameInDocument();
    t.OpenTable();
    t.view->SetRoomLevel(1);  // played in the practice room
    t.Deal(0, 27, 20);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
    if (moment == Moment::Bidding)
        return;
    t.ChooseBid(30);
    t.view->OnCommand(kSkatItemTakeSkat);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    if (moment == Moment::Declaration)
        return;
    if (dealtSkat != nullptr)
        t.session.GetSkatCards((*dealtSkat)[0], (*dealtSkat)[1]);
    t.view->OnCommand(kSkatMenuSuggestion);
    if (dealtSkat != nullptr) {
        // Two cards of the hand go, whatever the advice laid away.
        t.view->ChooseDiscard(t.view->HandCard(1));
        t.view->ChooseDiscard(t.view->HandCard(2));
    }
    t.view->OnKey('\r');
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    t.PutTricksAway(moment == Moment::GameOver ? kSkatHandPlaces : moment == Moment::LastTrickToPutAway ? 9 : 4);
    if ((moment == Moment::TrickToPutAway || moment == Moment::LastTrickToPutAway) && !t.view->TrickAwaitsPutAway()) {
        ASSERT_TRUE(t.PlayAHumanCard());
    }
    if (moment == Moment::GameOver) {
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    }
}

// What the table and its session show of the game.
struct TableState {
    int phase = 0;
    std::vector<uint8_t> analysis;
    std::array<int, kSkatHandPlaces> hand{};
    std::array<int, 3> trick{};
    std::array<int, 3> piles{};
    bool trickToPutAway = false;
    int declarer = 0, gameCode = 0, scoredGames = 0, bid = 0, dealer = 0;

    explicit TableState(SkatTableFixture& t) {
        phase = t.view->Phase();
        const SkatAnalysis& a = t.session.Analysis();
        analysis.assign(reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<const uint8_t*>(&a) + sizeof a);
        for (int place = 1; place <= kSkatHandPlaces; ++place)
            hand[size_t(place - 1)] = t.view->HandCard(place);
        for (int seat = 0; seat < 3; ++seat) {
            trick[size_t(seat)] = t.session.GetTrickCardOfSeat(seat);
            piles[size_t(seat)] = t.view->TricksTaken(seat);
        }
        trickToPutAway = t.view->TrickAwaitsPutAway();
        declarer = t.session.Declarer();
        gameCode = t.session.GetGameCode();
        scoredGames = SkatScoreCount(t.session.ScoreRecord());
        bid = t.session.CurrentBid();
        t.session.GetDealer(dealer);
    }
};

TEST(SkatTableFile, AGameSavedAtEachPhaseOpensAtThatPhaseWithItsCardsAndPiles) {
    struct Case {
        const char* what;
        Moment moment;
        int phase;
    };
    const Case cases[] = {
        {"in the bidding", Moment::Bidding, kSkatPhaseBidding},
        {"while declaring", Moment::Declaration, kSkatPhaseDeclaration},
        {"with the human to play", Moment::TrickOnTable, kSkatPhasePlay},
        {"with the trick to put away", Moment::TrickToPutAway, kSkatPhasePlay},
        {"with the last trick to put away", Moment::LastTrickToPutAway, kSkatPhasePlay},
        {"after the game", Moment::GameOver, kSkatPhaseGameOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFileBackend files;
        ScopedFileBackend use(files);
        std::optional<TableState> saved;
        std::array<int, 2> dealtSkat{};
        {
            SkatTableFixture t;
            PlayTo(t, c.moment, &dealtSkat);
            ASSERT_EQ(t.view->Phase(), c.phase);
            ASSERT_TRUE(t.document.SaveGameFile("skat.dat", t.view->Phase()).ok);
            // An opened game's hand is arranged again: the places of the cards played close up.
            t.view->RedrawPlayers(false);
            saved.emplace(t);
        }
        const TableState before = *saved;
        if (c.moment == Moment::TrickToPutAway || c.moment == Moment::LastTrickToPutAway) {
            ASSERT_TRUE(before.trickToPutAway);
        }
        if (c.moment >= Moment::TrickOnTable) {
            ASSERT_EQ(before.piles[0] + before.piles[1] + before.piles[2],
                      c.moment == Moment::GameOver ? 10 : c.moment == Moment::LastTrickToPutAway ? 9 : 4);
        }

        SkatTableFixture t;
        t.KeepGameInDocument();
        t.OpenTable();
        t.session.limits = {17, 27, 20};  // the computer seats bid as they did
        ASSERT_EQ(t.document.LoadGameFile("skat.dat", true), GameFileFault::None);
        t.view->TakeLoadedGame(t.document.Header().savedPhase);
        const TableState after(t);
        EXPECT_EQ(after.phase, c.phase);
        // The table shows the room the game was saved in, not the plain table it opened at.
        {
            t.port.Forget();
            t.view->Paint(t.port.ClientRect(kSkatTableWindow));
            const int flag = t.preferences.data.roomPictureSwitch != 0 ? 1 : 0;
            auto roomDrawn = [&](int base) {
                return !t.port.Drawn(RecordingPort::Op::Kind::Picture, base).empty() ||
                       !t.port.Drawn(RecordingPort::Op::Kind::Picture, base + 3).empty();
            };
            ASSERT_EQ(t.view->GetRoomLevel(), 1);
            EXPECT_TRUE(roomDrawn(t.view->GetRoomPictureBase(flag)));
            t.session.Record().roomLevel = 0;
            EXPECT_FALSE(roomDrawn(t.view->GetRoomPictureBase(flag)));
            t.session.Record().roomLevel = 1;
        }
        EXPECT_EQ(after.hand, before.hand) << "the human's cards at their places";
        EXPECT_EQ(after.declarer, before.declarer);
        EXPECT_EQ(after.scoredGames, before.scoredGames);
        switch (c.moment) {
        case Moment::Bidding:
            EXPECT_TRUE(t.Item(kSkatItemBidCombo).visible) << "the human bids again over the same cards";
            EXPECT_EQ(after.dealer, before.dealer);
            EXPECT_EQ(after.bid, before.bid) << "after the computer seats' bids";
            break;
        case Moment::Declaration:
            EXPECT_TRUE(t.Item(kSkatItemGameCombo).visible);
            EXPECT_TRUE(t.Item(kSkatItemDeclare).visible);
            EXPECT_FALSE(t.Item(kSkatItemBidCombo).visible);
            break;
        case Moment::TrickOnTable:
        case Moment::TrickToPutAway:
        case Moment::LastTrickToPutAway:
            EXPECT_EQ(after.analysis, before.analysis) << "the session's game";
            EXPECT_EQ(after.trick, before.trick);
            EXPECT_EQ(after.piles, before.piles) << "the tricks taken lie on their piles";
            EXPECT_EQ(after.trickToPutAway, before.trickToPutAway);
            EXPECT_EQ(t.view->Indicator()->LeadSeat(), t.session.Analysis().leader) << "the seat indicator names the leader";
            EXPECT_TRUE(t.Item(kSkatItemPutAway).visible);
            EXPECT_EQ(t.Usable(kSkatItemPutAway), before.trickToPutAway);
            // The game plays on to its end from the file.
            t.PutTricksAway(kSkatHandPlaces);
            EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
            EXPECT_EQ(t.view->TricksTaken(0) + t.view->TricksTaken(1) + t.view->TricksTaken(2), 10);
            EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), before.scoredGames + 1) << "scored once";
            break;
        case Moment::GameOver: {
            EXPECT_EQ(after.analysis, before.analysis);
            EXPECT_EQ(after.piles, before.piles);
            EXPECT_TRUE(t.Usable(kSkatItemStart)) << "the next game";
            EXPECT_EQ(after.gameCode, before.gameCode);
            // The result shows the skat as it was dealt, not the two cards put away.
            int putAway[2] = {};
            t.session.GetSkatCards(putAway[0], putAway[1]);
            t.port.Forget();
            t.view->Paint(Rect{});
            for (int i = 0; i < 2; ++i) {
                EXPECT_FALSE(t.port.Drawn(RecordingPort::Op::Kind::Picture, 2000 + dealtSkat[size_t(i)]).empty())
                    << "dealt skat card " << i;
                EXPECT_TRUE(t.port.Drawn(RecordingPort::Op::Kind::Picture, 2000 + putAway[i]).empty())
                    << "card put away " << i;
            }
            break;
        }
        }
    }
}

// A file may hold a game that its card play left over but not yet scored
// (a game given up): the table scores it once when it opens.
TEST(SkatTableFile, AGameOverInItsCardPlayButNotScoredIsScoredOnceWhenOpened) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    int scoredBefore = 0;
    {
        SkatTableFixture t;
        PlayTo(t, Moment::TrickOnTable);
        ASSERT_TRUE(t.session.EndGameEarly(0));
        ASSERT_TRUE(t.session.IsGameOver());
        ASSERT_EQ(t.session.Record().resultEntered, 0);
        scoredBefore = SkatScoreCount(t.session.ScoreRecord());
        ASSERT_TRUE(t.document.SaveGameFile("skat.dat", kSkatPhasePlay).ok);
    }
    SkatTableFixture t;
    t.KeepGameInDocument();
    t.OpenTable();
    ASSERT_EQ(t.document.LoadGameFile("skat.dat", true), GameFileFault::None);
    t.view->TakeLoadedGame(t.document.Header().savedPhase);
    EXPECT_EQ(t.view->Phase(), kSkatPhaseGameOver);
    EXPECT_EQ(SkatScoreCount(t.session.ScoreRecord()), scoredBefore + 1);
    EXPECT_EQ(t.session.Record().resultEntered, 1);
    EXPECT_TRUE(t.Usable(kSkatItemStart)) << "the next game";
}

TEST(SkatTableFile, ADamagedOrForeignFileIsToldAndLeavesTheTableAndTheFileAsTheyWere) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatTableFixture t;
    PlayTo(t, Moment::TrickOnTable);
    ASSERT_TRUE(t.document.SaveGameFile("good.dat", t.view->Phase()).ok);
    const std::vector<uint8_t> good = files.files["good.dat"];

    struct Case {
        const char* what;
        size_t offset;  // where a byte is changed; the size to cut to when cut
        uint8_t value;
        bool cut;
    };
    const Case cases[] = {
        {"cut in its Skat block", 400, 0, true},
        {"of another version", 0, 99, false},
        {"of a Doppelkopf game", 4 + 136, 1, false},
        {"with a phase no table has", 4 + 132, 77, false},
        {"empty", 0, 0, true},
    };
    const TableState before(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        if (c.cut)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = c.value;
        files.files["bad.dat"] = bytes;
        t.alerts.sink.alerts.clear();
        EXPECT_NE(t.document.LoadGameFile("bad.dat"), GameFileFault::None);
        EXPECT_EQ(t.alerts.sink.alerts.size(), 1u) << "the refusal is told";
        const TableState after(t);
        EXPECT_EQ(after.phase, before.phase);
        EXPECT_EQ(after.analysis, before.analysis) << "the game at the table is the one played";
        EXPECT_EQ(after.piles, before.piles);
        EXPECT_EQ(files.files["good.dat"], good);
    }
}

}  // namespace
