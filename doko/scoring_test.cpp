// The scoring of hand-built games: who wins, the result lines, the value and
// how the score list books it. Every expected value is worked out by hand
// from the rules of the game (targets 121/120, one point for the win, two for
// each Re and Contra, one per level and threshold, three times the value for
// a soloist).

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

using Lines = std::vector<std::pair<int, int>>;

// The end of a game: parties, points, tricks and announcements.
struct Ending {
    // Seats of the party; -1 marks an unused place, as for a soloist without a partner.
    std::array<int16_t, 2> re;
    std::array<int16_t, 3> kontra;
    std::array<int16_t, 4> points;
    std::array<int16_t, 4> tricks;
    const char* announcements;  // "seat:level seat:level ...", levels 0 Contra .. 5 Schwarz
    GameKind kind = kNormalGame;
    int declarer = kNoSeat;
};

// Writes the ending straight into the engine block, as if the cards had been played. Announcements
// are added to those already there, so a test that scores several games in one session sets
// announcementCount back to 0 itself.
void SetEnding(SessionTable& t, const Ending& e) {
    EngineBlock& b = t.block();
    std::copy(e.re.begin(), e.re.end(), b.reList);
    std::copy(e.kontra.begin(), e.kontra.end(), b.kontraList);
    std::copy(e.points.begin(), e.points.end(), b.cardPoints);
    std::copy(e.tricks.begin(), e.tricks.end(), b.tricksWon);
    // Party is 1 for a Re seat and 0 for the others. An unused place of -1 matches no seat, so a
    // solo marks just one.
    for (int seat = 0; seat < 4; ++seat)
        t.player().Seat(seat).party = uint8_t(seat == e.re[0] || seat == e.re[1]);
    // Each item is three characters, seat digit, colon and level digit. For "0:1 0:2" the first
    // step is 4, over the space, and the second is 3, onto the terminator. A null pointer, from
    // the empty braces in the tables, means no announcements.
    for (const char* p = e.announcements; p != nullptr && *p != '\0';) {
        t.Announce(p[0] - '0', p[2] - '0');
        p += p[3] == ' ' ? 4 : 3;
    }
    b.gameKind = e.kind;
    b.declarer = e.declarer;
    b.trickNumber = 13;
}

// Only the first lineCount places are read; what stands in the places after them does not matter
// to a test.
Lines LinesOf(const GameOutcome& o) {
    Lines lines;
    for (int i = 0; i < o.lineCount; ++i)
        lines.emplace_back(o.lines[i].code, o.lines[i].value);
    return lines;
}

struct ResultCase {
    const char* name;
    Ending ending;
    std::array<int16_t, 3> winners;
    Lines lines;
    int value;
    int clear;
};

// In each case the card points add up to 240, the tricks to 12, and the value is the sum of the
// line values. A normal game carries the extras line {16, 0} even without extras, while the solos,
// the silent one included, have none. Keep these sums when adding a case.
std::vector<ResultCase> ResultCases() {
    return {
    {"normal game won by Re",
     {{0, 2}, {1, 3, -1}, {80, 50, 70, 40}, {3, 3, 3, 3}, {}},
     {0, 2, -1}, {{0, 1}, {16, 0}}, 1, 1},
    {"Re with 120 loses against the old ones",
     {{0, 2}, {1, 3, -1}, {60, 70, 60, 50}, {3, 3, 3, 3}, {}},
     {1, 3, -1}, {{0, 1}, {1, 1}, {16, 0}}, 2, 1},
    {"Re with 120 wins when only Contra was said",
     {{0, 2}, {1, 3, -1}, {60, 70, 60, 50}, {3, 3, 3, 3}, "1:0"},
     {0, 2, -1}, {{0, 1}, {7, 2}, {16, 0}}, 3, 1},
    {"No 90 reached",
     {{0, 2}, {1, 3, -1}, {90, 40, 70, 40}, {3, 3, 3, 3}, "0:1 0:2"},
     {0, 2, -1}, {{0, 1}, {6, 2}, {2, 1}, {8, 1}, {16, 0}}, 5, 1},
    {"No 90 missed: Contra wins with 100",
     {{0, 2}, {1, 3, -1}, {90, 40, 50, 60}, {3, 3, 3, 3}, "0:1 0:2 3:0"},
     {1, 3, -1}, {{0, 1}, {1, 1}, {7, 2}, {6, 2}, {8, 1}, {16, 0}}, 7, 1},
    {"No 60 reached against Contra",
     {{0, 2}, {1, 3, -1}, {100, 30, 85, 25}, {3, 3, 3, 3}, "0:1 0:2 2:3 1:0"},
     {0, 2, -1}, {{0, 1}, {6, 2}, {7, 2}, {2, 1}, {3, 1}, {8, 1}, {9, 1}, {16, 0}}, 9, 1},
    {"No 60 missed: Kontra wins with 70 against the old ones",
     {{0, 2}, {1, 3, -1}, {100, 35, 70, 35}, {4, 2, 4, 2}, "0:1 0:2 0:3"},
     {1, 3, -1}, {{0, 1}, {1, 1}, {6, 2}, {8, 1}, {9, 1}, {16, 0}}, 6, 1},
    {"Kontra's No 90 answered with 120 taken",
     {{0, 2}, {1, 3, -1}, {70, 50, 60, 60}, {3, 3, 3, 3}, "1:0 1:2"},
     {0, 2, -1}, {{0, 1}, {7, 2}, {8, 1}, {12, 1}, {16, 0}}, 5, 1},
    {"Schwarz",
     {{0, 2}, {1, 3, -1}, {130, 0, 110, 0}, {6, 0, 6, 0}, {}},
     {0, 2, -1}, {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {16, 0}}, 5, 1},
    {"240 points without Schwarz: the losers took a trick",
     {{0, 2}, {1, 3, -1}, {130, 0, 110, 0}, {6, 1, 5, 0}, {}},
     {0, 2, -1}, {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {16, 0}}, 4, 1},
    {"a won solo",
     {{1, -1}, {0, 2, 3}, {30, 160, 30, 20}, {2, 8, 1, 1}, "1:1", kSuitSolo, 1},
     {1, -1, -1}, {{0, 1}, {6, 2}, {2, 1}}, 4, 1},
    {"a lost solo",
     {{1, -1}, {0, 2, 3}, {60, 80, 60, 40}, {3, 4, 3, 2}, "1:1", kSuitSolo, 1},
     {0, 2, 3}, {{0, 1}, {6, 2}, {2, 1}}, 4, 1},
    {"both parties fail: Re's lines weigh more",
     {{0, 2}, {1, 3, -1}, {70, 50, 70, 50}, {3, 3, 3, 3}, "0:1 0:2 1:0 1:2"},
     {0, 2, -1}, {{0, 1}, {6, 2}, {7, 2}, {12, 1}, {16, 0}}, 6, 0},
    {"a lone Re seat at the end played a silent solo",
     {{3, -1}, {-1, -1, -1}, {40, 40, 30, 130}, {3, 3, 2, 4}, {}},
     {3, -1, -1}, {{0, 1}}, 1, 1},
    };
}

class GameResultTable : public ::testing::TestWithParam<ResultCase> {};

// Lines and winners are compared place by place, so their order counts as well as their contents.
// Nothing is booked here; the score list has its own tests below.
TEST_P(GameResultTable, LinesValueAndWinners) {
    const ResultCase& c = GetParam();
    SessionTable t;
    SetEnding(t, c.ending);
    GameOutcome outcome;
    t.player().ComputeGameResult(outcome);
    EXPECT_EQ(LinesOf(outcome), c.lines);
    EXPECT_EQ(outcome.gameValue, c.value);
    EXPECT_EQ(outcome.clearResult, c.clear);
    EXPECT_EQ(outcome.winners[0], c.winners[0]);
    EXPECT_EQ(outcome.winners[1], c.winners[1]);
    EXPECT_EQ(outcome.winners[2], c.winners[2]);
}

INSTANTIATE_TEST_SUITE_P(HandBuiltGames, GameResultTable, ::testing::ValuesIn(ResultCases()),
                         [](const ::testing::TestParamInfo<ResultCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "No 90 reached" becomes No_90_reached. Two case names
                             // must not become equal by this, because the names have to be unique.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Re scores three extras: the last trick, a fox and a club jack. Kontra scores one fox, so the
// extras line holds 3 - 1 = 2 and the game is worth 1 + 2 = 3. Kontra's 50 + 40 = 90 card points
// are just enough to keep the under-90 line away.
TEST(GameResult, FoxAndClubJackExtrasCountForTheirParty) {
    SessionTable t;
    t.rules.scoresClubJackCaught = 1;
    SetEnding(t, {{0, 2}, {1, 3, -1}, {80, 50, 70, 40}, {3, 3, 3, 3}, {}});
    EngineBlock& b = t.block();
    // Re's club jack took the last trick (listed when the trick closed).
    b.extras[b.extrasCount++] = {2, 4};
    // Seat 0 (Re) catches seat 1's fox; seat 2 (Re) catches seat 3's club jack;
    // seat 1 (Kontra) catches seat 0's fox; a club jack of the winner itself
    // and a fox given to a partner count for nobody.
    b.tricks[0] = {{15, kDiamondAce, 2, 3}, 0, 0};
    // Cards stand by seat, not in order of play: place 3 is seat 3's club jack, and the last
    // number, 2, is the seat that took the trick.
    b.tricks[1] = {{1, 2, 4, kClubJack}, 1, 2};
    b.tricks[2] = {{kDiamondAce, 15, 3, 4}, 0, 1};
    b.tricks[3] = {{kClubJack, 2, kDiamondAce, 3}, 0, 0};
    GameOutcome outcome;
    t.player().ComputeGameResult(outcome);
    EXPECT_EQ(LinesOf(outcome), (Lines{{0, 1}, {16, 2}}));
    EXPECT_EQ(outcome.gameValue, 3);
}

TEST(GameResult, AGameOfMoreLinesThanPlacesMergesTheLosersAnnouncementLines) {
    // Both parties announce up to Schwarz and Kontra takes every trick: 21
    // lines, one too many; the bock line of the session makes 22.
    SessionTable t;
    // Re ends with 0 points and no trick, so each threshold line up to Schwarz applies, and so
    // does each line for points taken against Re's announcements.
    SetEnding(t, {{0, 2},
                  {1, 3, -1},
                  {0, 130, 0, 110},
                  {0, 6, 0, 6},
                  "0:1 0:2 0:3 0:4 0:5 1:0 1:2 1:3 1:4 1:5"});
    GameOutcome outcome;
    t.player().ComputeGameResult(outcome);
    // The 21 lines are 2 for the win and the old ones, 2 for Re and Contra, 4 thresholds, 4
    // announced levels for each party, 4 taken against them, and the extras. Merging turns the two
    // sets of levels into codes 8 to 11 with value 2 each. That leaves 17 lines, and the sum stays
    // 1 + 1 + 4 + 4 + 8 + 4 + 0 = 22.
    const Lines expected = {{0, 1}, {1, 1}, {7, 2}, {6, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {8, 2},
                            {9, 2}, {10, 2}, {11, 2}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 0}};
    EXPECT_EQ(LinesOf(outcome), expected);
    EXPECT_EQ(outcome.gameValue, 22);
    // The merge has left free places, so the bock line goes in as the eighteenth, at index 17.
    t.player().AddResultLine(outcome, kLineBock, 22);
    EXPECT_EQ(outcome.lineCount, 18);
    EXPECT_EQ(outcome.lines[17].code, kLineBock);
}

// ---- Booking into the score list ----

struct Booked {
    std::array<int16_t, 4> values;
    std::array<int16_t, 4> won;
    std::array<int16_t, 4> lost;
};

// Values come from the last entry, but won and lost come from the head and run over the whole
// series. They describe a single game only while the list holds just that one. The list must not
// be empty. The result is a copy and does not depend on the list afterwards.
Booked LastBooking(SessionTable& t) {
    const Handle list = t.game.ScoreList();
    const GameResult& e = *LastScoreEntry(list);
    const ScoreListHead& h = ScoreHead(list);
    Booked b{};
    for (int s = 0; s < 4; ++s) {
        b.values[size_t(s)] = e.values[s];
        b.won[size_t(s)] = h.won[s];
        b.lost[size_t(s)] = h.lost[s];
    }
    return b;
}

// Comparing all the bytes covers the count as well as totals and counters. The size check shows
// that undoing also gave back the room of the entry, down to the 224 bytes of an empty list.
void ExpectEmptyHead(SessionTable& t) {
    const ScoreListHead& h = ScoreHead(t.game.ScoreList());
    const ScoreListHead zero{};
    EXPECT_EQ(std::memcmp(&h, &zero, sizeof h), 0);
    EXPECT_EQ(GetHandleSize(t.game.ScoreList()), kEmptyScoreListSize);
}

// The settled state has to be set, because ScoreGame books a throw-in or an untaken exchange in
// other reservation states, as the tests below show.
void ScoreEnding(SessionTable& t, const Ending& e) {
    t.game.State().reservationState = kReservationSettled;
    SetEnding(t, e);
    t.game.ScoreGame(0, 0);
}

// Each game is booked into a new session, so the head's totals must equal the values of that one
// entry. The normal game is worth 1 for the win and 2 for Re. Both solos are worth 1 + 2 + 1 = 4,
// the last for losers under 90: the soloist gets or pays 3 * 4 = 12 and the others 4 each, which
// adds up to zero.
TEST(ScoreList, BooksAndUndoesEachKindOfGame) {
    struct Case {
        const char* name;
        Ending ending;
        Booked booked;
    };
    const Case cases[] = {
        {"normal game of value 3 won by seats 0 and 2",
         {{0, 2}, {1, 3, -1}, {80, 50, 70, 40}, {3, 3, 3, 3}, "0:1"},
         {{3, -3, 3, -3}, {1, 0, 1, 0}, {0, 1, 0, 1}}},
        {"solo of seat 1 of value 4 won",
         {{1, -1}, {0, 2, 3}, {30, 160, 30, 20}, {2, 8, 1, 1}, "1:1", kSuitSolo, 1},
         {{-4, 12, -4, -4}, {0, 1, 0, 0}, {1, 0, 1, 1}}},
        {"solo of seat 1 of value 4 lost",
         {{1, -1}, {0, 2, 3}, {60, 80, 60, 40}, {3, 4, 3, 2}, "1:1", kSuitSolo, 1},
         {{4, -12, 4, 4}, {1, 0, 1, 1}, {0, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionTable t;
        ScoreEnding(t, c.ending);
        const Booked b = LastBooking(t);
        EXPECT_EQ(b.values, c.booked.values);
        EXPECT_EQ(b.won, c.booked.won);
        EXPECT_EQ(b.lost, c.booked.lost);
        const ScoreListHead& h = ScoreHead(t.game.ScoreList());
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(h.totals[s], c.booked.values[size_t(s)]);
        // This has to come before the undo, while there is still an entry to book again.
        EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
        t.game.UndoLastGame();
        ExpectEmptyHead(t);
    }
}

// All seats but the one that threw in are winners, with or without the penalty. Without it the
// values are zero, yet the counters still move, so undoing has to find the same winners in the
// entry to bring the head back to zero.
TEST(ScoreList, AThrowInIsBookedAndUndoneWithOneWinnerSet) {
    for (const bool penalty : {true, false}) {
        SCOPED_TRACE(penalty ? "with the penalty" : "without the penalty");
        SessionTable t;
        t.rules.throwInPenalty = int16_t(penalty);
        t.game.State().reservationState = kReservationThrowIn;
        t.game.Deal().throwInSeat = 1;
        t.block().gameKind = kThrowInFlag;
        // No ending is set up here; the reservation state, the seat and the game kind are what the
        // test provides for the booking.
        t.game.ScoreGame(0, 0);
        const GameResult& e = *LastScoreEntry(t.game.ScoreList());
        EXPECT_EQ(e.gameKind, kThrowInFlag);
        EXPECT_EQ(e.winners[0], 0);
        EXPECT_EQ(e.winners[1], 2);
        EXPECT_EQ(e.winners[2], 3);
        const Booked b = LastBooking(t);
        EXPECT_EQ(b.values, (penalty ? std::array<int16_t, 4>{1, -1, 1, 1} : std::array<int16_t, 4>{}));
        EXPECT_EQ(b.won, (std::array<int16_t, 4>{1, 0, 1, 1}));
        EXPECT_EQ(b.lost, (std::array<int16_t, 4>{0, 1, 0, 0}));
        t.game.UndoLastGame();
        ExpectEmptyHead(t);
    }
}

// The poverty seat stands alone among the winners and no points change hands. The won counter
// still rises for that seat, and the undo must take it back.
TEST(ScoreList, AnExchangeNobodyTookIsBookedForThePovertySeat) {
    SessionTable t;
    t.game.State().reservationState = kReservationExchange;
    t.game.Deal().povertySeat = 2;
    t.game.ScoreGame(0, 0);
    const GameResult& e = *LastScoreEntry(t.game.ScoreList());
    EXPECT_EQ(e.gameKind, kCardExchangeFlag);
    EXPECT_EQ(e.winners[0], 2);
    EXPECT_EQ(e.winners[1], -1);
    const Booked b = LastBooking(t);
    EXPECT_EQ(b.values, (std::array<int16_t, 4>{}));
    EXPECT_EQ(b.won, (std::array<int16_t, 4>{0, 0, 1, 0}));
    t.game.UndoLastGame();
    ExpectEmptyHead(t);
}

TEST(ScoreList, BookingStopsAtTheLimitsOfTheFields) {
    ScoreListHead head{};
    // Adding 5 would pass the limit by 3, so the total stops there. Seat 1 mirrors this at the
    // lower end.
    head.totals[0] = INT32_MAX - 2;
    head.totals[1] = INT32_MIN + 2;
    head.won[0] = INT16_MAX;
    head.lost[1] = INT16_MAX;
    GameResult entry{};
    entry.values[0] = 5;
    entry.values[1] = -5;
    entry.winners[0] = 0;
    // Unused places need -1, since a zeroed place names seat 0.
    entry.winners[1] = entry.winners[2] = -1;
    BookScoreEntry(head, entry, 1);
    EXPECT_EQ(head.totals[0], INT32_MAX);
    EXPECT_EQ(head.totals[1], INT32_MIN);
    EXPECT_EQ(head.won[0], INT16_MAX);
    EXPECT_EQ(head.lost[1], INT16_MAX);
    // Short of the limits, taking out is still the inverse of booking.
    BookScoreEntry(head, entry, -1);
    // Taking out subtracts the full 5 from the limit, not the 2 that were really added, so the
    // total ends 3 below its starting value of INT32_MAX - 2.
    EXPECT_EQ(head.totals[0], INT32_MAX - 5);
    EXPECT_EQ(head.won[0], INT16_MAX - 1);
}

// Each game is worth 1 and goes to seats 0 and 2, so after 21 games and one undo seat 0 has 20.
// The handle grows and shrinks by one entry of 188 bytes per game, on top of the 224 that already
// include the spare place.
TEST(ScoreList, KeepsRoomForOneEntryBeyondTheLast) {
    SessionTable t;
    for (int game = 1; game <= 21; ++game) {
        t.block().announcementCount = 0;
        ScoreEnding(t, {{0, 2}, {1, 3, -1}, {80, 50, 70, 40}, {3, 3, 3, 3}, {}});
    }
    EXPECT_EQ(GetHandleSize(t.game.ScoreList()), 224 + 21 * 188);
    t.game.UndoLastGame();
    EXPECT_EQ(GetHandleSize(t.game.ScoreList()), 224 + 20 * 188);
    EXPECT_EQ(ScoreHead(t.game.ScoreList()).totals[0], 20);
}

// ---- Bock games and the dealer ----

TEST(Bock, ABockGameDoublesAndShowsItsLine) {
    SessionTable t;
    // Two bock games are left and this one uses up the first. The plain value is 1 + 2 = 3; the
    // bock line adds the same 3 again, which makes the 6 booked for seat 0.
    t.game.Deal().bockGames = 2;
    ScoreEnding(t, {{0, 2}, {1, 3, -1}, {80, 50, 70, 40}, {3, 3, 3, 3}, "0:1"});
    const GameResult& e = *LastScoreEntry(t.game.ScoreList());
    ASSERT_GE(e.lineCount, 1);
    EXPECT_EQ(e.lines[e.lineCount - 1].code, kLineBock);
    EXPECT_EQ(e.lines[e.lineCount - 1].value, 3);
    EXPECT_EQ(e.bockGame, 1);
    EXPECT_EQ(e.values[0], 6);
    EXPECT_EQ(t.game.Deal().bockGames, 1);
}

// The first lost solo sets the count to 3. The second is itself a bock game, so it uses one up and
// triggers again. The expected 3 shows that a trigger fills the count up to 3 instead of adding 3
// to the 2 left.
TEST(Bock, ALostSoloStartsBockGamesAndATriggerInABockGameRefillsThem) {
    SessionTable t;
    t.rules.scoringRuleBits = 4;
    t.rules.bockGamesPerTrigger = 3;
    const Ending lostSolo{{1, -1}, {0, 2, 3}, {60, 80, 60, 40}, {3, 4, 3, 2}, "1:1", kSuitSolo, 1};
    ScoreEnding(t, lostSolo);
    EXPECT_EQ(t.game.Deal().bockGames, 3);
    // Without this the first game's announcement would still stand when the same ending is set
    // again.
    t.block().announcementCount = 0;
    ScoreEnding(t, lostSolo);
    EXPECT_EQ(t.game.Deal().bockGames, 3);
}

// Scoring puts the dealer one seat back, from 0 round to 3, when the same seat is to deal again,
// so that the usual step forward lands on it. After a voluntary solo this happens only with
// soloistLeads on.
TEST(Dealer, StaysAfterARequiredSoloAndMovesOnAfterAVoluntaryOne) {
    struct Case {
        GameKind kind;
        int16_t soloistLeads;
        int16_t dealerAfter;
    };
    const Case cases[] = {
        {kSuitSolo | kRequiredSoloFlag, 0, 3},  // dealer 0 deals again: one seat back
        {kSuitSolo, 0, 0},
        {kSuitSolo, 1, 3},
    };
    for (const Case& c : cases) {
        SessionTable t;
        t.rules.soloistLeads = c.soloistLeads;
        t.game.Deal().dealer = 0;
        ScoreEnding(t, {{1, -1}, {0, 2, 3}, {30, 160, 30, 20}, {2, 8, 1, 1}, {}, c.kind, 1});
        EXPECT_EQ(t.game.Deal().dealer, c.dealerAfter) << c.kind << " " << c.soloistLeads;
    }
}

// Scoring and advancing both come before the undo, so the undo has to restore values that may have
// changed since the deal.
TEST(Replay, RestoresTheBockCountAndTheDealerTheDealHad) {
    struct Case {
        int16_t bockBefore;
        int16_t switchOn;
    };
    // A game outside bock stays outside bock when replayed, also with bock
    // games switched on; one inside bock gets its count back.
    for (const Case c : {Case{0, 1}, Case{2, 1}, Case{2, 0}}) {
        SessionTable t;
        t.rules.bockGames = c.switchOn;
        t.rules.bockGamesPerTrigger = 3;
        // With this rule on, scoring a voluntary solo moves the dealer, as the dealer test shows;
        // getting seat 2 back therefore tests the undo.
        t.rules.soloistLeads = 1;
        t.game.Deal().bockGames = c.bockBefore;
        t.game.Deal().dealer = 2;
        ScoreEnding(t, {{1, -1}, {0, 2, 3}, {30, 160, 30, 20}, {2, 8, 1, 1}, {}, kSuitSolo, 1});
        t.game.AdvanceAfterGame(0, true);
        t.game.UndoLastGame();
        // A count of 0 must come back as 0, not 1, while a count of 2 must come back whether or
        // not the bock rule is switched on.
        EXPECT_EQ(t.game.Deal().bockGames, c.bockBefore);
        EXPECT_EQ(t.game.Deal().dealer, 2);
        ExpectEmptyHead(t);
    }
}

}  // namespace
