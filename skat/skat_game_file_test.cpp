// The start-up Skat game: its record in the game document and its block of
// the game file, which a fresh program opens to go on with the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doko/game_document.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_bidding.h"
#include "skat/skat_score_list.h"
#include "skat/skat_player.h"
#include "skat/skat_session.h"
#include "skat/testing/skat_cards_notation.h"
#include "skat/testing/skat_table.h"
#include "toolbox/input_record.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Seat 2 claims the rest, and the next trick is played and ended.
void ClaimAndPlayTheNextTrick(SkatGame& g) {
    g.SetPendingValue(false, 2);
    for (int card = 0; card < 3; ++card) {
        int seat = g.Analysis().leader;
        while (g.GetTrickCardOfSeat(seat) != 0)
            seat = NextSeatOfThree(seat);
        g.ComputerSeatAct(seat);
    }
    g.EndTrick();
}


struct SkatProgram {
    SkatProgram() {
        if (gDokoSettings == nullptr)
            NewGameSettings(true);
        preferences.SetDefaults();
        document.Attach(&game, nullptr, nullptr, &preferences);
        document.SetGameKind(kDocumentSkat);
        game.AttachDocument(&preferences, &document, 0);
        game.ApplySettings(&preferences);
    }
    // Deals the deal (the dealer seat 2) and seat 0 declares a grand,
    // laying away D7 D8 (a hand grand leaves them, the skat of kGrandDeal),
    // or all pass to a Ramsch.
    bool DealAndDeclareGrand(const std::array<uint8_t, 32>& deal, int code = kCodeGrand) {
        std::copy(deal.begin(), deal.end(), game.Record().storedDeal);
        game.Record().dealer = 2;
        game.NewGame(true);
        game.SetComputerSeats(false, true, true);
        if (code == kCodeRamsch) {
            game.SetDeclarer(kAllPassed, false);
            return game.DeclareGame(-1, 0, 0);
        }
        game.SetCurrentBid(18);
        game.SetDeclarer(0, false);
        return game.DeclareGame(code, SkatCard("D7"), SkatCard("D8"));
    }
    int SeatToPlay() const {
        int seat = game.Analysis().leader;
        for (uint8_t card : game.Analysis().trick)
            if (card != 0)
                seat = NextSeatOfThree(seat);
        return seat;
    }
    Preferences preferences;
    GameDocument document;
    SkatGame game;
};

TEST(SkatGame, RecordsItsDealBidsDeclarationAndTricksInTheDocument) {
    SkatProgram p;
    std::copy(kGrandDeal.begin(), kGrandDeal.end(), p.game.Record().storedDeal);
    p.game.Record().dealer = 2;
    p.game.NewGame(true);
    EXPECT_EQ(std::memcmp(p.document.Header().deal, kGrandDeal.data(), 32), 0);
    EXPECT_EQ(p.document.Header().complete, 0);
    p.game.SetComputerSeats(false, true, true);
    p.game.SetCurrentBid(23);
    p.game.SetDeclarer(0, false);
    EXPECT_EQ(p.document.Header().declarerSeat, 0);
    int32_t bid = 0;
    std::memcpy(&bid, p.document.Header().bidRecord, 4);
    EXPECT_EQ(bid, 23);
    ASSERT_TRUE(p.game.DeclareGame(kCodeGrand, SkatCard("D7"), SkatCard("D8")));
    EXPECT_EQ(p.document.Header().gameType, kCodeGrand);
    EXPECT_EQ(p.document.Header().skatCards[0], SkatCard("D7"));
    ASSERT_TRUE(p.game.PlaySeatCard(SkatCard("CA"), 0));
    ASSERT_TRUE(p.game.ComputerSeatAct(1));
    ASSERT_TRUE(p.game.ComputerSeatAct(2));
    const int seat1 = p.game.GetTrickCardOfSeat(1);
    p.game.EndTrick();
    EXPECT_EQ(p.document.Header().tricks[0][0], SkatCard("CA"));
    EXPECT_EQ(p.document.Header().tricks[0][1], seat1);
    EXPECT_EQ(p.document.Header().trickLeaders[1], 0);
    p.game.GameFinished();
    EXPECT_EQ(p.document.Header().complete, 1);
}

TEST(SkatGame, AGameSavedInTheMiddleOpensAgainAndPlaysOn) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatProgram p;
    SeedRandom(4);
    std::copy(kGrandDeal.begin(), kGrandDeal.end(), p.game.Record().storedDeal);
    p.game.Record().dealer = 2;
    p.game.NewGame(true);
    p.game.SetComputerSeats(true, true, true);
    p.game.SetCurrentBid(18);
    p.game.SetDeclarer(0, false);
    ASSERT_TRUE(p.game.DeclareGame(-1, 0, 0));
    // Four tricks and one card of the fifth.
    for (int card = 0; card < 13; ++card) {
        ASSERT_TRUE(p.game.ComputerSeatAct(p.SeatToPlay()));
        if (card % 3 == 2)
            p.game.EndTrick();
    }
    p.game.Record().secondsPlayed = 77;
    ASSERT_TRUE(p.document.SaveGameFile("skat.dat", 0).ok);
    const std::vector<uint8_t>& bytes = files.files["skat.dat"];
    EXPECT_EQ(std::memcmp(bytes.data() + 142, "1Skat  ", 8), 0);
    const size_t block = 8 + 4 + 62 + 250 + 160 + 2556 + 4 * 270 + 240;
    EXPECT_EQ(bytes.size(), 4 + 138 + block + 152 + 3532);

    SkatProgram fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("skat.dat"), GameFileFault::None);
    EXPECT_EQ(int32_t(fresh.game.Record().secondsPlayed), 77);
    EXPECT_EQ(std::memcmp(&fresh.game.Analysis(), &p.game.Analysis(), sizeof(SkatAnalysis)), 0);
    // Both play the rest alike.
    const uint32_t random = RandomState();
    for (SkatProgram* program : {&p, &fresh}) {
        SeedRandom(random);
        for (int guard = 0; guard < 30 && !program->game.IsGameOver(); ++guard) {
            ASSERT_TRUE(program->game.ComputerSeatAct(program->SeatToPlay()));
            if (program->game.GetTrickCardOfSeat(0) != 0 && program->game.GetTrickCardOfSeat(1) != 0 &&
                program->game.GetTrickCardOfSeat(2) != 0)
                program->game.EndTrick();
        }
        program->game.ScoreGame(0, 0);
    }
    EXPECT_EQ(fresh.game.LastGameValue(), p.game.LastGameValue());
    EXPECT_EQ(fresh.game.Analysis().points[0], p.game.Analysis().points[0]);
}

TEST(SkatGame, TheTablesTitleIsTheNameOfTheFileSavedTo) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatProgram p;
    char title[kPlayerNameBuffer];
    p.game.GetTitle(title);
    EXPECT_STREQ(title, "...");
    ASSERT_TRUE(p.document.SaveGameFile("series/skat.dat", 0).ok);
    p.game.GetTitle(title);
    EXPECT_STREQ(title, "series/skat.dat");
}

TEST(SkatGame, AGameOpenedFromAFileKnowsNoEarlierPlayForTheSuggestion) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    auto suggest = [](SkatProgram& p, bool shift) {
        gShiftDown = shift ? 1 : 0;
        const int card = p.game.SuggestCard();
        gShiftDown = 0;
        return card;
    };
    // Another deal, seat 0's hand the same.
    const std::array<uint8_t, 32> other = SkatDeal("CJ SJ HJ DJ CA CT C9 HA HT SA", "HQ ST SK SQ S9 DA DT DK DQ D9",
                                                   "C8 C7 CK CQ H9 H8 H7 HK S7 S8", "D7 D8");
    SkatProgram saved;
    ASSERT_TRUE(saved.DealAndDeclareGrand(other));
    ASSERT_TRUE(saved.document.SaveGameFile("other.dat", 0).ok);

    SkatProgram p;
    ASSERT_TRUE(p.DealAndDeclareGrand(kGrandDeal));
    const int earlier = SkatCard("C9");
    ASSERT_TRUE(p.game.PlaySeatCard(earlier, 0));
    ASSERT_TRUE(p.DealAndDeclareGrand(kGrandDeal));  // played again
    ASSERT_EQ(suggest(p, true), earlier);
    ASSERT_EQ(p.document.LoadGameFile("other.dat", true), GameFileFault::None);
    const int advice = suggest(p, false);
    EXPECT_NE(advice, earlier);
    EXPECT_EQ(suggest(p, true), advice);
}

// The card of a seat in the first trick, in the analysis record's order.
int FirstTrickCard(SkatGame& g, int seat) {
    return ToAnalysisCard(EngineToSessionCard(g.Player()->Block().tricks[0].cards[seat]));
}

// A game saved in its card play is played on from the file: what the table
// and the computer players go on from must be one game, else the file is
// refused as damaged and the running game stays.
TEST(SkatGame, ABlockThatCannotGoOnIsRefused) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    struct Case {
        const char* what;
        void (*spoil)(SkatGame&);
        GameFileFault fault;
        int cards = 0;  // played before the damage: 4 is one trick and the next lead
        int phase = kSavedInCardPlay;
        int code = kCodeGrand;
    };
    constexpr int kTrickPutAway = 3, kNextLead = 4, kLastTrickLed = 28, kAllPlayed = 30;
    constexpr int kGameOverPhase = 4;
    const Case cases[] = {
        {"sound", [](SkatGame&) {}, GameFileFault::None},
        {"sound, a trick played", [](SkatGame&) {}, GameFileFault::None, kNextLead},
        {"sound, a hand game", [](SkatGame&) {}, GameFileFault::None, kNextLead, kSavedInCardPlay,
         kCodeGrand | kCodeHand},
        {"sound, every trick played", [](SkatGame&) {}, GameFileFault::None, kAllPlayed},
        {"sound, every trick played and the result entered", [](SkatGame& g) { g.ScoreGame(0, 0); },
         GameFileFault::None, kAllPlayed},
        // A game ended early leaves cards in the hands for tricks never played.
        {"a game given up", [](SkatGame& g) { g.EndGameEarly(1); }, GameFileFault::None, kNextLead},
        // The bytes that tell a game is over, given up or entered, each
        // alone: the table would play the game on and never enter it, lose
        // it, or enter it by points no trick brought.
        {"a result entered for a game going on", [](SkatGame& g) { g.Record().resultEntered = 1; },
         GameFileFault::DealState, kNextLead},
        {"a game going on whose last trick is taken for played", [](SkatGame& g) { g.Analysis().trickNumber = 11; },
         GameFileFault::DealState, kLastTrickLed},
        {"a game going on taken for given up", [](SkatGame& g) { g.Record().gameGivenUp = 1; },
         GameFileFault::DealState, kNextLead},
        {"a game given up with the declarer's points lowered",
         [](SkatGame& g) {
             g.Record().gameGivenUp = 1;
             g.Analysis().points[0] = uint8_t(g.Analysis().points[0] / 2);
         },
         GameFileFault::DealState, kNextLead},
        // The skat's points would go to the declarer, or not, against the game declared.
        {"a game with the skat taken up played as a hand game", [](SkatGame& g) { g.Analysis().handGame = 1; },
         GameFileFault::DealState, kNextLead},
        {"a hand game played as one with the skat taken up", [](SkatGame& g) { g.Analysis().handGame = 0; },
         GameFileFault::DealState, kNextLead, kSavedInCardPlay, kCodeGrand | kCodeHand},
        {"a claim that failed",
         [](SkatGame& g) {
             // Seat 2 claims the rest and loses the next trick.
             ClaimAndPlayTheNextTrick(g);
             ASSERT_EQ(g.Analysis().trickNumber, 11);
         },
         GameFileFault::None, kTrickPutAway},
        // Scored, the game keeps the cards of the tricks the claim left unplayed.
        {"a claim that failed, the result entered",
         [](SkatGame& g) {
             ClaimAndPlayTheNextTrick(g);
             ASSERT_TRUE(g.IsGameOver());
             g.ScoreGame(0, 0);
         },
         GameFileFault::None, kTrickPutAway},
        // The declarer's claim before the ninth trick, which it takes, fails
        // in the last: no card stays in the hands, and the declarer keeps
        // only the points it had at the claim.
        {"a claim that failed in the last trick, the result entered",
         [](SkatGame& g) {
             g.SetPendingValue(false, 0);
             for (int card = 0; card < 6; ++card) {
                 ASSERT_TRUE(g.ComputerSeatAct(SkatSeatToPlay(g)));
                 if (card % 3 == 2)
                     g.EndTrick();
                 if (card == 2) {
                     ASSERT_EQ(g.Analysis().leader, 0) << "the declarer takes the ninth trick";
                 }
             }
             ASSERT_EQ(g.Analysis().trickNumber, 11);
             g.ScoreGame(0, 0);
         },
         GameFileFault::None, 8 * 3},
        // The table offers no claim in a Ramsch.
        {"a claim in a Ramsch",
         [](SkatGame& g) { g.SetPendingValue(false, 0); }, GameFileFault::DealState, kNextLead, kSavedInCardPlay,
         kCodeRamsch},
        // A series whose games are not entered would fail the list's check at the next open.
        {"games not entered in the list", [](SkatGame& g) { g.Record().appendResults = 0; }, GameFileFault::DealState},
        {"a claim pending by no seat",
         [](SkatGame& g) {
             g.Record().claim.pending = 1;
             g.Record().gameCode |= kCodeSchneider | kCodeSchwarz | kCodeOuvert;
         },
         GameFileFault::DealState},
        {"a claim pending twice",
         [](SkatGame& g) {
             g.Record().claim = {2, 0, 0, 0, g.Record().gameCode, 0};
             g.Record().gameCode |= kCodeSchneider | kCodeSchwarz | kCodeOuvert;
         },
         GameFileFault::DealState},
        {"a claim of more points than a game has",
         [](SkatGame& g) {
             g.Record().claim = {1, 0, 121, 0, g.Record().gameCode, 0};
             g.Record().gameCode |= kCodeSchneider | kCodeSchwarz | kCodeOuvert;
         },
         GameFileFault::DealState},
        {"a claim of no game", [](SkatGame& g) { g.Record().claim = {1, 0, 0, 0, 3, 0}; }, GameFileFault::DealState},
        {"a claim of no game in a game over", [](SkatGame& g) { g.Record().claim = {0, 0, 0, 0, 3, 0}; },
         GameFileFault::DealState, 0, kGameOverPhase},
        {"a claim of a null variant that is none",
         [](SkatGame& g) {
             g.Record().claim = {1, 0, 0, 0, g.Record().gameCode, 4};
             g.Record().gameCode |= kCodeSchneider | kCodeSchwarz | kCodeOuvert;
         },
         GameFileFault::DealState},
        {"statistics neither kept nor not", [](SkatGame& g) { g.Record().recordStatistics = 2; },
         GameFileFault::DealState},
        {"a game given up twice", [](SkatGame& g) { g.Record().gameGivenUp = 2; }, GameFileFault::DealState},
        {"a result entered twice", [](SkatGame& g) { g.Record().resultEntered = 2; }, GameFileFault::DealState},
        {"a claim played closed",
         [](SkatGame& g) { g.Record().claim = {1, 0, 0, 0, g.Record().gameCode, 0}; }, GameFileFault::DealState},
        {"a claim that failed in a game going on",
         [](SkatGame& g) { g.Record().claim = {0, 0, 0, 0, g.Record().gameCode, 0}; }, GameFileFault::DealState},
        {"a play kind not the game's", [](SkatGame& g) { g.Analysis().playKind = kFamilySuit; }, GameFileFault::DealState},
        {"a Ramsch declared as a grand", [](SkatGame& g) { g.Record().gameCode = kCodeRamsch; },
         GameFileFault::DealState},
        {"a grand played as a Ramsch", [](SkatGame& g) { g.Analysis().playKind = kFamilyRamsch; },
         GameFileFault::DealState},
        {"a card in a hand and played",
         [](SkatGame& g) {
             const int card = ToAnalysisCard(g.Record().deck[kSkatHandSize + 2]);
             g.Analysis().publicGone[card & 7] |= uint8_t(1 << SkatSuitOf(card));
             g.Analysis().declarerGone[card & 7] |= uint8_t(1 << SkatSuitOf(card));
         },
         GameFileFault::DealState, kNextLead},
        {"a card in a hand the declarer takes for gone",
         [](SkatGame& g) {
             const int card = ToAnalysisCard(g.Record().deck[2 * kSkatHandSize + 2]);
             g.Analysis().declarerGone[card & 7] |= uint8_t(1 << SkatSuitOf(card));
         },
         GameFileFault::DealState, kNextLead},
        {"a played card the declarer knows nothing of",
         [](SkatGame& g) {
             const int card = FirstTrickCard(g, 1);
             g.Analysis().declarerGone[card & 7] &= uint8_t(~(1 << SkatSuitOf(card)));
         },
         GameFileFault::DealState, kNextLead},
        {"a jack counted gone that is not", [](SkatGame& g) { ++g.Analysis().publicJacksGone; },
         GameFileFault::DealState, kNextLead},
        {"a jack the declarer counts gone that is not", [](SkatGame& g) { ++g.Analysis().declarerJacksGone; },
         GameFileFault::DealState, kNextLead},
        {"a trick card that is another played card",
         [](SkatGame& g) {
             const int leader = g.Analysis().leader;
             g.Analysis().trick[leader] = uint8_t(FirstTrickCard(g, NextSeatOfThree(leader)));
         },
         GameFileFault::ComputerPlayer, kNextLead},
        {"the defenders' points unlike their tricks", [](SkatGame& g) { ++g.Analysis().points[1]; },
         GameFileFault::ComputerPlayer, kNextLead},
        {"the skat's points unlike the declarer's", [](SkatGame& g) { ++g.Player()->fields.skatPoints; },
         GameFileFault::ComputerPlayer, kNextLead},
        {"a trick taken that was not",
         [](SkatGame& g) {
             uint8_t& took = g.Analysis().tookTrick[g.Player()->Block().tricks[0].winner == 0 ? 1 : 0];
             took = uint8_t(1 - took);
         },
         GameFileFault::ComputerPlayer, kNextLead},
        // Its seats would play their lowest cards for the rest of the game.
        {"an engine out of step",
         [](SkatGame& g) { g.Analysis().leader = uint8_t(NextSeatOfThree(g.Analysis().leader)); },
         GameFileFault::ComputerPlayer, kTrickPutAway},
        {"a card in an engine trick to come", [](SkatGame& g) { g.Player()->Block().tricks[5].cards[0] = 5; },
         GameFileFault::ComputerPlayer, kNextLead},
        // Its places would be read for a hand no seat has.
        {"a place played from by the fourth seat",
         [](SkatGame& g) { g.Player()->Block().playPositions[3].playedPositions[2] = 5; },
         GameFileFault::ComputerPlayer, kNextLead},
        {"a defender of the declarer's party", [](SkatGame& g) { g.Player()->Seat(2).party = 1; },
         GameFileFault::ComputerPlayer, kNextLead},
        {"a card twice in the deal", [](SkatGame& g) { g.Record().storedDeal[5] = g.Record().storedDeal[6]; },
         GameFileFault::DealState},
        {"a dealer of four seats", [](SkatGame& g) { g.Record().dealer = 3; }, GameFileFault::DealState},
        {"a hand the deck does not hold", [](SkatGame& g) { g.Analysis().seats[1].places[4] = 0; },
         GameFileFault::DealState},
        // Each card where the deal and the play put it, in the places the
        // computer players look for it.
        {"a seat's skat place holding a card of its hand",
         [](SkatGame& g) { g.Analysis().seats[1].places[1] = g.Analysis().seats[1].places[5]; },
         GameFileFault::DealState, kNextLead},
        {"a defender's skat place holding a card of no hand",
         [](SkatGame& g) { g.Analysis().seats[2].places[0] = ToAnalysisCard(g.Record().deck[30]); },
         GameFileFault::DealState, kNextLead},
        {"a seat's cards out of their order",
         [](SkatGame& g) { std::swap(g.Analysis().seats[2].places[3], g.Analysis().seats[2].places[4]); },
         GameFileFault::DealState, kNextLead},
        {"the declarer's working hand not its record",
         [](SkatGame& g) { std::swap(g.Analysis().working.places[3], g.Analysis().working.places[4]); },
         GameFileFault::DealState, kNextLead},
        {"an engine hand out of its order",
         [](SkatGame& g) { std::swap(g.Player()->Seat(1).hand[1], g.Player()->Seat(1).hand[2]); },
         GameFileFault::ComputerPlayer, kNextLead},
        {"a deal that did not give the seats the cards they hold and played",
         [](SkatGame& g) { std::swap(g.Record().storedDeal[kSkatHandSize], g.Record().storedDeal[2 * kSkatHandSize]); },
         GameFileFault::ComputerPlayer, kNextLead},
        {"a trick card in the hands' order of a trump game",
         [](SkatGame& g) { g.Analysis().trickInHandOrder[2] = g.Record().deck[2 * kSkatHandSize]; },
         GameFileFault::DealState, kNextLead},
        {"a last trick shown that was not played",
         [](SkatGame& g) { std::swap(g.Record().lastTrick[1], g.Record().lastTrick[2]); }, GameFileFault::ComputerPlayer,
         kNextLead},
        {"a hand short of the tricks to come",
         [](SkatGame& g) {
             uint8_t& place = g.Record().deck[kSkatHandSize + 3];
             for (int i = 0; i < kSkatHandSize; ++i)
                 if (uint8_t& card = g.Analysis().seats[1].Hand()[i]; card != 0 && FromAnalysisCard(card) == place)
                     card = 0;
             place = kEmptyPlace;
         },
         GameFileFault::DealState},
        {"a card played out of turn",
         [](SkatGame& g) {
             // The leader's next seat lays a card of its hand on the trick first.
             const int seat = NextSeatOfThree(g.Analysis().leader);
             uint8_t* hand = g.Record().deck + seat * kSkatHandSize;
             const uint8_t* place =
                 std::find_if(hand, hand + kSkatHandSize, [](uint8_t c) { return c != 0 && c != kEmptyPlace; });
             for (int i = 0; i < kSkatHandSize; ++i)
                 if (uint8_t& card = g.Analysis().seats[seat].Hand()[i];
                     card != 0 && FromAnalysisCard(card) == *place) {
                     g.Analysis().trick[seat] = card;
                     card = 0;
                 }
             hand[place - hand] = kEmptyPlace;
         },
         GameFileFault::DealState},
        {"an unknown style", [](SkatGame& g) { g.Record().seatStyles[2] = 13; }, GameFileFault::DealState},
        {"more than 120 points", [](SkatGame& g) { g.Analysis().points[1] = 121; }, GameFileFault::DealState},
        // Bytes the analysis engine shifts by, counts with or reads as an index.
        {"a trump suit of 50", [](SkatGame& g) { g.Analysis().seats[0].trumpSuit = 50; }, GameFileFault::DealState},
        {"thirteen cards by suit", [](SkatGame& g) { g.Analysis().working.suitCounts[2] = 13; },
         GameFileFault::DealState},
        {"a fourth seat to move", [](SkatGame& g) { g.Analysis().seatToMove = 3; }, GameFileFault::DealState},
        {"five jacks", [](SkatGame& g) { g.Analysis().mover.jacks = 5; }, GameFileFault::DealState},
        // The engine player's view of the game.
        {"an engine hand the deck does not hold",
         [](SkatGame& g) { std::swap(g.Player()->Seat(1).hand[0], g.Player()->Seat(2).hand[0]); },
         GameFileFault::ComputerPlayer},
        {"an engine hand counted wrong", [](SkatGame& g) { g.Player()->Seat(2).rankMasks[1] ^= 4; },
         GameFileFault::ComputerPlayer},
        {"an engine playing a game of no kind", [](SkatGame& g) { g.Player()->Block().gameKind = 0x800; },
         GameFileFault::ComputerPlayer},
        {"more skat points than cards", [](SkatGame& g) { g.Player()->fields.skatPoints = 300; },
         GameFileFault::ComputerPlayer},
    };
    for (const Case& c : cases) {
        SkatProgram p;
        SeedRandom(6);
        ASSERT_TRUE(p.DealAndDeclareGrand(kGrandDeal, c.code)) << c.what;
        p.game.SetComputerSeats(true, true, true);
        for (int card = 0; card < c.cards; ++card) {
            ASSERT_TRUE(p.game.ComputerSeatAct(p.SeatToPlay())) << c.what;
            if (card % 3 == 2)
                p.game.EndTrick();
        }
        c.spoil(p.game);
        ASSERT_TRUE(p.document.SaveGameFile("skat.dat", c.phase).ok);
        SkatProgram fresh;
        const SkatAnalysis before = fresh.game.Analysis();
        EXPECT_EQ(fresh.document.LoadGameFile("skat.dat", true), c.fault) << c.what;
        if (c.fault != GameFileFault::None) {
            EXPECT_EQ(std::memcmp(&before, &fresh.game.Analysis(), sizeof before), 0) << c.what;
        }
    }
}

// A computer seat's hand game keeps the skat out of play until it is
// scored, which gives the skat's points to its declarer: saved after its
// result, still in its card play, the game opens again.
TEST(SkatGame, AComputerHandGameScoredInItsCardPlayOpens) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatProgram p;
    SeedRandom(11);
    bool found = false;
    for (int deal = 0; deal < 400 && !found; ++deal) {
        if (!DealComputerSkatGame(p.game, false))
            continue;
        const SkatSessionRecord& r = p.game.Record();
        const int skatPoints = SessionCardPoints(r.deck[30]) + SessionCardPoints(r.deck[31]);
        found = p.game.Analysis().handGame == 1 && p.game.Analysis().playKind != kFamilyNull && skatPoints > 0;
    }
    ASSERT_TRUE(found) << "no computer hand game with points in the skat";
    PlayComputerSkatGame(p.game, false);
    ASSERT_NE(p.game.Record().resultEntered, 0);
    const SkatAnalysis& a = p.game.Analysis();
    ASSERT_EQ(a.points[0] + a.points[1], 120) << "the skat counts for the declarer";
    ASSERT_TRUE(p.document.SaveGameFile("skat.dat", kSavedInCardPlay).ok);
    SkatProgram fresh;
    EXPECT_EQ(fresh.document.LoadGameFile("skat.dat", true), GameFileFault::None);
}

std::vector<uint8_t> TestFile(const char* name) {
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/skat/testdata/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Whole game files the program wrote, each opened by a fresh program and
// played on to the end of the next game.
TEST(SkatGame, SavesOfRealGamesOpenAndPlayOn) {
    struct Case {
        const char* file;
        const char* what;
    };
    const Case cases[] = {
        // Saved after the deal: a seat's evaluation with the skat counted
        // twelve matadors, with the game level.
        {"twelve-matadors-after-the-deal.dat", "twelve matadors"},
        // Its games counter at the top of its range, as a profile may hold it.
        {"games-counted-at-their-end.dat", "statistics at their end"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = TestFile(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        SkatProgram p;
        ASSERT_EQ(p.document.LoadGameBytes(bytes), GameFileFault::None) << c.what;
        const int32_t before = p.preferences.data.threeSeatStatistics[kSkatStatGames];
        PlayComputerSkatGame(p.game, p.preferences.data.skatPlayRamsch != 0);
        const int32_t after = p.preferences.data.threeSeatStatistics[kSkatStatGames];
        EXPECT_TRUE(after == before + 1 || (before == INT32_MAX && after == INT32_MAX)) << c.what;
        EXPECT_TRUE(SkatScoreTotalsAgree(p.game.ScoreRecord())) << c.what;
    }
}

// Where the records of a Skat game file lie: after the version, the header,
// the tag and the score list come the analysis record, the session's
// fields and the engine's block.
size_t SkatAnalysisAt(const std::vector<uint8_t>& file) {
    constexpr size_t kScoreListAt = 4 + 138 + 8;
    int32_t scoreList = 0;
    std::memcpy(&scoreList, file.data() + kScoreListAt, sizeof scoreList);
    return kScoreListAt + 4 + size_t(scoreList);
}
size_t SkatEngineAt(const std::vector<uint8_t>& file) {
    return SkatAnalysisAt(file) + sizeof(SkatAnalysis) + sizeof(SkatSessionRecord);
}

// Game files in their card play with a card place changed: a seat's skat
// place holding a card of its hand, or another card, or one of a defender
// (whose computer player read it and played other cards), and an engine
// hand out of its order (its rules found no card and a programming error
// showed). Each is refused with the running game unchanged; mended, each
// opens, plays to its end, and its save after the game opens again.
TEST(SkatGame, AFileWithACardOutOfItsPlaceIsRefusedAndMendedPlaysToItsEnd) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    struct Case {
        const char* file;
        GameFileFault fault;
        void (*mend)(std::vector<uint8_t>&);
    };
    const auto emptySkatPlaces = [](std::vector<uint8_t>& f) {
        for (int seat = 0; seat < kSkatSeats; ++seat) {
            const size_t at = SkatAnalysisAt(f) + offsetof(SkatAnalysis, seats) + seat * sizeof(SkatHandRecord);
            f[at] = f[at + 1] = 0;
        }
    };
    const Case cases[] = {
        {"skat-place-holding-a-card-of-the-hand.dat", GameFileFault::DealState, emptySkatPlaces},
        {"first-skat-place-holding-a-card-of-the-hand.dat", GameFileFault::DealState, emptySkatPlaces},
        {"skat-place-holding-a-card-of-no-hand.dat", GameFileFault::DealState, emptySkatPlaces},
        {"skat-place-and-a-level-changed.dat", GameFileFault::DealState, emptySkatPlaces},
        {"defender-skat-place-holding-a-card.dat", GameFileFault::DealState, emptySkatPlaces},
        {"null-working-hand-skat-place-holding-a-card.dat", GameFileFault::DealState,
         [](std::vector<uint8_t>& f) { f[SkatAnalysisAt(f) + offsetof(SkatAnalysis, working) + 1] = 0; }},
        {"engine-hand-out-of-its-order.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             // Seat 1's second to fourth cards moved one place on.
             uint8_t* hand = f.data() + SkatEngineAt(f) + offsetof(EngineBlock, seats) + sizeof(SeatRecord);
             std::rotate(hand + 1, hand + 2, hand + 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = TestFile(c.file);
        ASSERT_GT(bytes.size(), SkatEngineAt(bytes) + sizeof(EngineBlock));
        ScopedRecordingAlerts alerts;
        SkatProgram p;
        const SkatAnalysis before = p.game.Analysis();
        EXPECT_EQ(p.document.LoadGameBytes(bytes), c.fault);
        EXPECT_EQ(std::memcmp(&before, &p.game.Analysis(), sizeof before), 0);

        c.mend(bytes);
        ASSERT_EQ(p.document.LoadGameBytes(bytes), GameFileFault::None);
        ASSERT_TRUE(SkatGameUnderWay(p.game.Record(), p.game.Analysis()));
        const int32_t games = SkatScoreCount(p.game.ScoreRecord());
        PlayComputerSkatGame(p.game, false);
        EXPECT_EQ(SkatScoreCount(p.game.ScoreRecord()), games + 1);
        EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts.front().text;
        ASSERT_TRUE(p.document.SaveGameFile("after.dat", 4).ok);
        SkatProgram reopened;
        EXPECT_EQ(reopened.document.LoadGameFile("after.dat", true), GameFileFault::None);
    }
}

// A game file whose count of games dealt stands at the top of its field
// opens, plays its game on and deals more, the count staying at its top,
// and every save after a game opens again; one whose bid stands there, far
// beyond any game's, is refused.
TEST(SkatGame, AGamesCountAtTheTopOfItsFieldStaysThereAndTheSavesOpen) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    ScopedRecordingAlerts alerts;
    {
        SkatProgram p;
        const SkatAnalysis before = p.game.Analysis();
        EXPECT_EQ(p.document.LoadGameBytes(TestFile("bid-at-the-top-after-the-result.dat")), GameFileFault::DealState);
        EXPECT_EQ(std::memcmp(&before, &p.game.Analysis(), sizeof before), 0);
    }
    SkatProgram p;
    ASSERT_EQ(p.document.LoadGameBytes(TestFile("games-dealt-at-the-top-in-card-play.dat")), GameFileFault::None);
    ASSERT_EQ(p.game.Record().gamesDealt, INT16_MAX);
    ASSERT_TRUE(SkatGameUnderWay(p.game.Record(), p.game.Analysis()));
    SeedRandom(8);
    for (int game = 0; game < 4; ++game) {
        SCOPED_TRACE(game);
        PlayComputerSkatGame(p.game, p.preferences.data.skatPlayRamsch != 0);
        EXPECT_EQ(p.game.Record().gamesDealt, INT16_MAX);
        ASSERT_TRUE(p.document.SaveGameFile("after.dat", 4).ok);
        SkatProgram reopened;
        EXPECT_EQ(reopened.document.LoadGameFile("after.dat", true), GameFileFault::None);
    }
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// Counters that a profile or a game file brings at the ends of their range
// stay there as games are counted.
TEST(SkatStatistics, CountersAtTheEndsOfTheirRangeStayThere) {
    SkatProgram p;
    p.preferences.data.individualStatistics = 1;
    int32_t* stats = p.preferences.data.threeSeatStatistics;
    std::fill(stats, stats + 10, INT32_MAX);
    std::fill(std::begin(p.preferences.data.furtherStatistics), std::end(p.preferences.data.furtherStatistics),
              INT32_MAX);
    // The score list's games won and lost of each seat.
    Handle record = NewHandle(int32_t(SkatScoreListSize(0)));
    ASSERT_NE(record, nullptr);
    SkatScoreHead head{};
    std::fill(std::begin(head.won), std::end(head.won), int16_t(INT16_MAX));
    std::fill(std::begin(head.lost), std::end(head.lost), int16_t(INT16_MAX));
    WriteSkatScoreHead(record, head);
    p.game.SetScoreRecord(record);
    SeedRandom(3);
    for (int game = 0; game < 12; ++game) {
        p.game.SetComputerSeats(true, true, true);
        PlayComputerSkatGame(p.game, true);
    }
    EXPECT_EQ(stats[kSkatStatGames], INT32_MAX);
    EXPECT_EQ(stats[kSkatStatTricks + kSkatTrickTricksDefended], INT32_MAX);
    const SkatScoreHead after = ReadSkatScoreHead(p.game.ScoreRecord());
    ASSERT_GT(after.count, 0);
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        EXPECT_EQ(after.won[seat], INT16_MAX) << seat;
        EXPECT_EQ(after.lost[seat], INT16_MAX) << seat;
    }
}

// A game given up leaves cards in the hands: opened again, the table takes it
// for over and plays none of them.
TEST(SkatGame, AGameGivenUpIsOverAlsoWhenOpenedAgain) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    SkatProgram p;
    SeedRandom(6);
    ASSERT_TRUE(p.DealAndDeclareGrand(kGrandDeal));
    p.game.SetComputerSeats(true, true, true);
    for (int card = 0; card < 4; ++card) {
        ASSERT_TRUE(p.game.ComputerSeatAct(p.SeatToPlay()));
        if (card % 3 == 2)
            p.game.EndTrick();
    }
    p.game.EndGameEarly(1);
    EXPECT_TRUE(p.game.IsGameOver());
    ASSERT_TRUE(p.document.SaveGameFile("skat.dat", kSavedInCardPlay).ok);
    SkatProgram fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("skat.dat", true), GameFileFault::None);
    EXPECT_TRUE(fresh.game.IsGameOver());
    EXPECT_FALSE(SkatGameUnderWay(fresh.game.Record(), fresh.game.Analysis()));
}

// A long series' list whose totals lie near the ends of their range opens,
// and the games after it are booked and weighed (the adaptive seat levels)
// without leaving the range.
TEST(SkatGame, AScoreListWithTotalsNearTheEndsOfTheirRangeTakesMoreGames) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    constexpr int32_t kEntries = 65537;  // 65537 x 32767 is just below 2^31
    SkatProgram p;
    Handle record = NewHandle(int32_t(SkatScoreListSize(kEntries)));
    ASSERT_NE(record, nullptr);
    SkatGameResult entry{};
    entry.gameCode = kCodeGrand;
    entry.values[1] = entry.values[2] = INT16_MAX;
    entry.won = 1;
    for (int32_t i = 0; i < kEntries; ++i)
        WriteSkatScoreEntry(record, i, entry);
    SkatScoreHead head{};
    head.count = kEntries;
    head.totals[1] = head.totals[2] = kEntries * INT16_MAX;
    WriteSkatScoreHead(record, head);
    p.game.SetScoreRecord(record);
    ASSERT_TRUE(p.document.SaveGameFile("skat.dat", 0).ok);
    SkatProgram fresh;
    ASSERT_EQ(fresh.document.LoadGameFile("skat.dat", true), GameFileFault::None);
    fresh.game.SetSeatStyle(6, 0);  // a seat whose level follows the totals
    SeedRandom(5);
    for (int game = 0; game < 3; ++game)
        PlayComputerSkatGame(fresh.game, true);
    EXPECT_EQ(SkatScoreCount(fresh.game.ScoreRecord()), kEntries + 3);
}

TEST(SkatGame, ListPointsAtTheirBoundStayInsideItAndTheSaveOpensAgain) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    for (const int32_t start : {kSkatListPointsBound, -kSkatListPointsBound}) {
        SkatProgram p;
        Handle record = NewHandle(int32_t(SkatScoreListSize(0)));
        ASSERT_NE(record, nullptr);
        SkatScoreHead head{};
        for (int32_t& points : head.listPoints)
            points = start;
        WriteSkatScoreHead(record, head);
        p.game.SetScoreRecord(record);
        ASSERT_TRUE(p.document.SaveGameFile("skat.dat", 0).ok);
        SkatProgram played;
        ASSERT_EQ(played.document.LoadGameFile("skat.dat", true), GameFileFault::None);
        SeedRandom(7);
        for (int game = 0; game < 4; ++game)
            PlayComputerSkatGame(played.game, true);
        ASSERT_GT(SkatScoreCount(played.game.ScoreRecord()), 0);
        ASSERT_TRUE(played.document.SaveGameFile("skat.dat", 0).ok);
        SkatProgram reopened;
        EXPECT_EQ(reopened.document.LoadGameFile("skat.dat", true), GameFileFault::None) << start;
    }
}

TEST(SkatGame, AScoreListWhoseEntriesDoNotFitIsRefused) {
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    struct Case {
        int32_t count;
        int32_t size;
        bool opens;
    };
    const Case cases[] = {
        {0, 40, true},   {1, 62, true},  {1, 84, true},  // the last with room for one more
        {1, 40, false},  {2, 83, false}, {INT32_MAX, 62, false},
    };
    for (const Case& c : cases) {
        SkatProgram p;
        Handle record = NewHandle(c.size);
        ASSERT_NE(record, nullptr);
        std::memcpy(record, &c.count, sizeof c.count);
        p.game.SetScoreRecord(record);
        ASSERT_TRUE(p.document.SaveGameFile("skat.dat", 0).ok);
        SkatProgram fresh;
        EXPECT_EQ(fresh.document.LoadGameFile("skat.dat", true),
                  c.opens ? GameFileFault::None : GameFileFault::ScoreList)
            << c.count << " entries in " << c.size << " bytes";
    }
}

TEST(SkatGame, AScoreListWhoseHeadIsNotItsEntriesIsRefused) {
    // Later games are booked onto the head: its totals must be the entries'
    // sums, its list points far from the ends of their range.
    MemoryFileBackend files;
    ScopedFileBackend use(files);
    struct Case {
        const char* what;
        int32_t total, listPoints;
        bool opens;
    };
    const Case cases[] = {
        {"the head its entries make", 48, 98, true},
        {"a total the entries do not make", 47, 98, false},
        {"a total at the end of its range", INT32_MIN, 98, false},
        {"list points at the end of their range", 48, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        SkatProgram p;
        Handle record = NewHandle(int32_t(SkatScoreListSize(1)));
        ASSERT_NE(record, nullptr);
        SkatScoreHead head{};
        head.count = 1;
        head.totals[0] = c.total;
        head.listPoints[0] = c.listPoints;
        head.won[0] = 1;
        WriteSkatScoreHead(record, head);
        SkatGameResult entry{};
        entry.gameCode = kCodeGrand;
        entry.values[0] = 48;
        WriteSkatScoreEntry(record, 0, entry);
        p.game.SetScoreRecord(record);
        ASSERT_TRUE(p.document.SaveGameFile("skat.dat", 0).ok);
        SkatProgram fresh;
        EXPECT_EQ(fresh.document.LoadGameFile("skat.dat", true),
                  c.opens ? GameFileFault::None : GameFileFault::ScoreList)
            << c.what;
    }
}

}  // namespace
