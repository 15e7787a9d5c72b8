// The value of finished Schafkopf games, worked out by hand from the rules
// with the default tariffs: a called game 10, its Schneider and Schwarz 10
// each, a solo 50 (Schneider and Schwarz 10), Sie 50, each Laufende 10,
// Ramsch and Leaster 20, a Jungfrau 40, one seat taking every trick 70; the
// Laufende count from 3 in a called game and from 2 in a solo.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "doko/score_list.h"
#include "schafkopf/testing/schaf_table.h"

namespace {

using Lines = std::vector<std::pair<int, int>>;
using Seats = std::array<int, 4>;

// In kSchafDeal seat 1 calls clubs, whose ace seat 2 holds; the party lacks
// the club queen and holds the spade queen: one Laufende "without", too few
// to count. Calling clubs from seat 0 gives it and seat 2 the top three queens.
constexpr int kCaller = 1;

// Ends the started game with the card points and tricks each seat took and
// scores it; the eighth trick went to lastWinner.
const GameResult& Finish(SchafTable& t, Seats points, Seats tricks, int lastWinner = 0) {
    EngineBlock& b = t.block();
    for (int seat = 0; seat < 4; ++seat) {
        b.cardPoints[seat] = int16_t(points[size_t(seat)]);
        b.tricksWon[seat] = int16_t(tricks[size_t(seat)]);
    }
    b.tricks[0].leader = 0;  // seat 0 was forehand
    b.tricks[kSchafTricks - 1].winner = int16_t(lastWinner);
    b.trickNumber = kSchafTricks + 1;
    t.game.ScoreGame(0, 0);
    const GameResult* entry = LastScoreEntry(t.game.ScoreList());
    EXPECT_NE(entry, nullptr);
    static const GameResult kNone{};
    return entry != nullptr ? *entry : kNone;
}

Lines LinesOf(const GameResult& entry) {
    Lines lines;
    for (int i = 0; i < entry.lineCount; ++i)
        lines.emplace_back(entry.lines[i].code, entry.lines[i].value);
    return lines;
}

Seats ValuesOf(const GameResult& entry) {
    return {entry.values[0], entry.values[1], entry.values[2], entry.values[3]};
}

Seats Listed(const GameResult& entry) { return {entry.winners[0], entry.winners[1], entry.winners[2], -9}; }

void Announce(SchafTable& t, int seat, int level) {
    EngineBlock& b = t.block();
    b.announcements[b.announcementCount++] = AnnouncementEntry{int16_t(level), int16_t(seat), 0, 2, 1};
}

// Seat 0 holds every queen and jack: Sie, with eight Laufende.
constexpr std::array<std::string_view, 4> kEightPictures = {
    "CQ SQ HQ DQ CJ SJ HJ DJ",
    "HA HT HK H9 H8 H7 DA DT",
    "DK D9 D8 D7 SA ST SK S9",
    "S8 S7 CA CT CK C9 C8 C7",
};

int Sum(const Seats& values) { return std::accumulate(values.begin(), values.end(), 0); }

TEST(SchafScoring, ACalledGameIsWorthItsTariffWithSchneiderAndSchwarzAsTheCardPointsSay) {
    struct Case {
        const char* name;
        Seats points, tricks;
        Lines lines;
        Seats values;
    };
    const Case cases[] = {
        {"won with 61", {30, 31, 30, 29}, {2, 2, 2, 2}, {{0, 10}}, {-10, 10, 10, -10}},
        {"won with 91: Schneider", {14, 45, 46, 15}, {1, 3, 3, 1}, {{0, 10}, {4, 10}}, {-20, 20, 20, -20}},
        {"won with 90: no Schneider", {15, 45, 45, 15}, {1, 3, 3, 1}, {{0, 10}}, {-10, 10, 10, -10}},
        {"lost at 30: Schneider for the opponents", {45, 15, 15, 45}, {3, 1, 1, 3}, {{0, 10}, {4, 10}},
         {20, -20, -20, 20}},
        {"lost at 31: no Schneider", {45, 16, 15, 44}, {3, 1, 1, 3}, {{0, 10}}, {10, -10, -10, 10}},
        {"won with every trick: Schwarz", {0, 60, 60, 0}, {0, 4, 4, 0}, {{0, 10}, {4, 10}, {5, 10}},
         {-30, 30, 30, -30}},
        {"120 points but a trick to the opponents: no Schwarz", {0, 60, 60, 0}, {1, 4, 3, 0}, {{0, 10}, {4, 10}},
         {-20, 20, 20, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.DealHands();
        ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
        const GameResult& entry = Finish(t, c.points, c.tricks);
        EXPECT_EQ(LinesOf(entry), c.lines);
        EXPECT_EQ(ValuesOf(entry), c.values);
    }
}

TEST(SchafScoring, ContraReSupraAndResupraEachDoubleTheSumBeforeThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> announcements;  // seat, level
        Lines lines;
    };
    const Case cases[] = {
        {"Contra", {{0, kSchafContra}}, {{0, 10}, {7, 10}}},
        {"Contra and Re", {{0, kSchafContra}, {1, kSchafRe}}, {{0, 10}, {7, 10}, {6, 20}}},
        {"up to Resupra",
         {{0, kSchafContra}, {1, kSchafRe}, {3, kSchafSupra}, {2, kSchafResupra}},
         {{0, 10}, {7, 10}, {6, 20}, {14, 40}, {15, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.DealHands();
        ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
        for (auto [seat, level] : c.announcements)
            Announce(t, seat, level);
        const GameResult& entry = Finish(t, {30, 31, 30, 29}, {2, 2, 2, 2});
        EXPECT_EQ(LinesOf(entry), c.lines);
        const int total = std::accumulate(c.lines.begin(), c.lines.end(), 0,
                                          [](int sum, const std::pair<int, int>& line) { return sum + line.second; });
        EXPECT_EQ(ValuesOf(entry), (Seats{-total, total, total, -total}));
    }
}

TEST(SchafScoring, LaufendeCountFromTheirMinimumAndAlwaysUnderToutAndSie) {
    struct Case {
        const char* name;
        const std::array<std::string_view, 4>* deal;
        int declarer;
        GameKind kind;  // kCalledGame: the declarer calls the clubs
        int trumpSuit;
        Seats points, tricks;
        Lines lines;
        Seats values;
    };
    const Case cases[] = {
        {"called game with three", &kSchafDeal, 0, kCalledGame, kHearts, {31, 29, 30, 30}, {2, 2, 2, 2},
         {{0, 10}, {8, 30}}, {40, -40, 40, -40}},
        {"called game with one: below the minimum", &kSchafDeal, 1, kCalledGame, kHearts, {30, 31, 30, 29},
         {2, 2, 2, 2}, {{0, 10}}, {-10, 10, 10, -10}},
        {"pure suit solo with two: the solo minimum", &kSchafDeal, 0, kPureSuitSolo, kHearts, {61, 20, 20, 19},
         {4, 2, 1, 1}, {{0, 50}, {8, 20}}, {210, -70, -70, -70}},
        {"suit solo with eight, Schneider", &kEightPictures, 0, kSuitSolo, kHearts, {100, 10, 10, 0},
         {6, 1, 1, 0}, {{0, 50}, {8, 80}, {4, 10}}, {420, -140, -140, -140}},
        {"tout with eight doubles everything", &kEightPictures, 0, kSuitSolo | kToutFlag, kHearts,
         {120, 0, 0, 0}, {8, 0, 0, 0}, {{0, 50}, {8, 80}, {1, 130}}, {780, -260, -260, -260}},
        {"tout lost by one trick", &kEightPictures, 0, kSuitSolo | kToutFlag, kHearts, {110, 10, 0, 0},
         {7, 1, 0, 0}, {{0, 50}, {8, 80}, {1, 130}}, {-780, 260, 260, 260}},
        {"Sie: three times the sum", &kEightPictures, 0, kSie, kHearts, {120, 0, 0, 0}, {8, 0, 0, 0},
         {{0, 50}, {8, 80}, {2, 390}}, {1560, -520, -520, -520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.DealHands(*c.deal);
        if (c.kind == kCalledGame)
            ASSERT_TRUE(t.StartCalledGame(c.declarer, kClubs));
        else
            ASSERT_TRUE(t.StartSolo(c.declarer, c.kind, c.trumpSuit));
        const GameResult& entry = Finish(t, c.points, c.tricks);
        EXPECT_EQ(LinesOf(entry), c.lines);
        EXPECT_EQ(ValuesOf(entry), c.values);
    }
}

TEST(SchafScoring, ABegIsWonWithoutATrick) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        SchafTable t;
        t.DealHands();
        ASSERT_TRUE(t.StartSolo(2, kBeg));
        const GameResult& entry = won ? Finish(t, {40, 40, 0, 40}, {3, 3, 0, 2}) : Finish(t, {40, 40, 10, 30}, {3, 2, 1, 2});
        EXPECT_EQ(LinesOf(entry), (Lines{{0, 30}}));
        EXPECT_EQ(ValuesOf(entry), won ? (Seats{-30, -30, 90, -30}) : (Seats{30, 30, -90, 30}));
    }
}

TEST(SchafScoring, SixtyToSixtyIsWorthNothingInTheDirectGameAndLostInTheOthers) {
    for (int variant : {kSchafDirectGame, kSchafPartnerCards, kSchafCalledAce}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        SchafTable t(variant);
        t.schaf.options692[kSchafPartnerCardsRound] = 0;
        t.DealHands();
        if (variant == kSchafCalledAce) {
            ASSERT_TRUE(t.StartCalledGame(0, kDiamonds));  // seat 1 holds the diamond ace
        } else {
            t.game.NextReservationStep(0);
            ASSERT_TRUE(t.game.StartGame());  // the club and spade queens: seats 0 and 2
        }
        const int partner = variant == kSchafCalledAce ? 1 : 2;
        Seats points{30, 30, 30, 30}, tricks{2, 2, 2, 2};
        const GameResult& entry = Finish(t, points, tricks);
        const int value = variant == kSchafDirectGame ? 0 : 10;
        EXPECT_EQ(LinesOf(entry), (Lines{{0, value}}));
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(entry.values[seat], seat == 0 || seat == partner ? -value : value) << "seat " << seat;
    }
}

// In the direct game the club queen's holder counts the Laufende: all four
// queens are four, worth 40 beside the tariff; with the club queen alone
// the run ends at the spade queen, too short to count.
TEST(SchafScoring, TheDirectGameCountsTheClubQueensHoldersLaufende) {
    struct Case {
        const char* name;
        std::array<std::string_view, 4> hands;
        int laufende;
        Lines lines;
    };
    const Case cases[] = {
        {"AllFourQueens",
         {"CQ SQ HQ DQ HA HT D7 S7", "CJ SJ HK H9 DA DT SA C8", "HJ DJ H8 DK D9 ST S9 CA", "H7 D8 SK S8 CT CK C9 C7"},
         4, {{0, 10}, {8, 40}}},
        {"TheClubQueenAlone", kSchafDeal, 1, {{0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t(kSchafDirectGame);
        t.DealHands(c.hands);
        t.game.NextReservationStep(0);
        ASSERT_TRUE(t.game.StartGame());
        EXPECT_EQ(t.player().fields.laufende, c.laufende);
        // The parties stay the club queen's holder and the seat across.
        EXPECT_EQ(t.block().seats[0].party + t.block().seats[2].party, 2);
        EXPECT_EQ(t.block().seats[1].party + t.block().seats[3].party, 0);
        const GameResult& entry = Finish(t, {40, 20, 30, 30}, {3, 2, 2, 1});
        EXPECT_EQ(LinesOf(entry), c.lines);
    }
}

TEST(SchafScoring, ABockGameCountsDoubleAndSaysSo) {
    SchafTable t;
    t.DealHands();
    t.game.Deal().bockGames = 3;
    ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
    const GameResult& entry = Finish(t, {14, 45, 46, 15}, {1, 3, 3, 1});
    EXPECT_EQ(LinesOf(entry), (Lines{{0, 10}, {4, 10}, {17, 0}}));
    EXPECT_EQ(ValuesOf(entry), (Seats{-40, 40, 40, -40}));
    EXPECT_EQ(t.game.Deal().bockGames, 2);
}

TEST(SchafScoring, AValuePastWhatAWordHoldsStaysAtTheLargestOne) {
    // Sie with eight Laufende, doubled four times and by a bock game. With
    // the default tariff the lines hold 8320, the game 16640, and the
    // declarer's threefold share does not fit a stored word; with a Sie
    // worth 200 the lines hold 17920 and the bock doubling itself passes
    // what a word holds. With each Laufende worth 9635 the Laufende line
    // alone passes it. Neither may turn into a loss, and the three others
    // pay what the declarer gains, no more.
    struct Case {
        int sieTariff, laufendeTariff;
        Lines lines;
        Seats values;
    };
    const Case cases[] = {
        {50, 10, {{0, 50}, {8, 80}, {7, 130}, {6, 260}, {14, 520}, {15, 1040}, {2, 6240}, {17, 0}},
         {32767, -10923, -10922, -10922}},
        {200, 10, {{0, 200}, {8, 80}, {7, 280}, {6, 560}, {14, 1120}, {15, 2240}, {2, 13440}, {17, 0}},
         {32767, -10923, -10922, -10922}},
        {50, 9635, {{0, 50}, {8, 32767}, {7, 32767}, {6, 32767}, {14, 32767}, {15, 32767}, {2, 32767}, {17, 0}},
         {32767, -10923, -10922, -10922}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sieTariff);
        SCOPED_TRACE(c.laufendeTariff);
        SchafTable t;
        t.schaf.tariffs[kTariffSie] = int16_t(c.sieTariff);
        t.schaf.tariffs[kTariffLaufende] = int16_t(c.laufendeTariff);
        t.DealHands(kEightPictures);
        t.game.Deal().bockGames = 1;
        ASSERT_TRUE(t.StartSolo(0, kSie, kHearts));
        Announce(t, 1, kSchafContra);
        Announce(t, 0, kSchafRe);
        Announce(t, 1, kSchafSupra);
        Announce(t, 0, kSchafResupra);
        const GameResult& entry = Finish(t, {120, 0, 0, 0}, {8, 0, 0, 0});
        EXPECT_EQ(LinesOf(entry), c.lines);
        EXPECT_EQ(ValuesOf(entry), c.values);
        EXPECT_EQ(Sum(ValuesOf(entry)), 0);
        EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
    }
}

TEST(SchafScoring, TheWonPotGoesToTheCallerAndALostOneDoublesWhatTheCallerOwes) {
    struct Case {
        const char* name;
        Seats points;
        int potLine, counterAfter;
        Seats values;
    };
    // Two stakes wait: 2 x 10 x 4 = 80.
    const Case cases[] = {
        {"won", {30, 31, 30, 29}, 80, 0, {-10, 90, 10, -10}},
        {"lost", {31, 30, 29, 30}, -80, 4, {10, -90, -10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.DealHands();
        t.player().fields.potCounter = 2;
        ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
        const GameResult& entry = Finish(t, c.points, {2, 2, 2, 2});
        EXPECT_EQ(LinesOf(entry), (Lines{{0, 10}, {kCaller * 512 + 9, c.potLine}}));
        EXPECT_EQ(entry.word100, 1);
        EXPECT_EQ(entry.word102, kCaller);
        EXPECT_EQ(entry.word104, c.potLine);
        EXPECT_EQ(ValuesOf(entry), c.values);
        EXPECT_EQ(Sum(ValuesOf(entry)), c.potLine) << "the table gains or loses the pot only";
        EXPECT_EQ(t.player().fields.potCounter, c.counterAfter);
    }
}

TEST(SchafScoring, APotLostTwelveTimesRunStaysAtTheLargestAmountAWordHolds) {
    // Each lost game doubles the stakes: 1, 2, 4, ... 2048 of them, worth four
    // times the tariff each, pass what a stored word holds in the eleventh
    // game; the amount stays at the largest one, and the count of stakes
    // stops at 4096.
    SchafTable t;
    t.player().fields.potCounter = 1;
    int expectedCounter = 1;
    for (int game = 1; game <= 13; ++game) {
        SCOPED_TRACE("lost game " + std::to_string(game));
        t.DealHands();
        ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
        const int64_t owed = int64_t(expectedCounter) * 40;
        const GameResult& entry = Finish(t, {31, 30, 29, 30}, {2, 2, 2, 2});
        const int expectedAmount = owed > 32768 ? -32768 : int(-owed);
        EXPECT_EQ(entry.word104, expectedAmount);
        EXPECT_LT(entry.values[kCaller], 0) << "the caller pays, never gains";
        EXPECT_EQ(Sum(ValuesOf(entry)), entry.word104) << "the table loses the pot only";
        expectedCounter = std::min(expectedCounter * 2, kMaxPotCounter);
        EXPECT_EQ(t.player().fields.potCounter, expectedCounter);
        EXPECT_TRUE(ScoreListTotalsAgree(t.game.ScoreList()));
    }
    t.DealHands();
    ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
    const GameResult& won = Finish(t, {30, 31, 30, 29}, {2, 2, 2, 2});
    EXPECT_EQ(won.word104, 32767);
    EXPECT_EQ(t.player().fields.potCounter, 0);
}

TEST(SchafScoring, RamschAndLeasterBookEachLineOnceAndSumToNothingButThePot) {
    struct Case {
        const char* name;
        int rule;
        bool pot;
        Seats points, tricks;
        int lastWinner;
        Seats listed;
        Lines lines;
        Seats values;
    };
    const Case cases[] = {
        {"Ramsch: the most points lose, the Jungfrau gains", kAllPassRamsch, false, {40, 30, 50, 0}, {2, 3, 3, 0}, 2,
         {2, 3, -1, -9}, {{12, -60}, {11, -40}}, {20, 20, -100, 60}},
        {"Ramsch: one seat took every trick", kAllPassRamsch, false, {0, 120, 0, 0}, {0, 8, 0, 0}, 1,
         {1, -1, -1, -9}, {{10, 70}}, {-70, 210, -70, -70}},
        {"Ramsch: a tie goes to the tied seat that took the last trick", kAllPassRamsch, false, {40, 40, 20, 20},
         {2, 2, 2, 2}, 1, {1, -1, -1, -9}, {{12, -60}}, {20, -60, 20, 20}},
        {"Ramsch: a tie without the last trick goes to the first from forehand", kAllPassRamsch, false,
         {20, 40, 20, 40}, {2, 2, 2, 2}, 0, {1, -1, -1, -9}, {{12, -60}}, {20, -60, 20, 20}},
        {"Ramsch with the pot: each seat pays its stake once", kAllPassRamsch, true, {40, 30, 50, 0},
         {2, 3, 3, 0}, 2, {2, 3, -1, -9}, {{521, -10}, {12, -60}, {11, -40}}, {10, 10, -110, 50}},
        {"Leaster: the fewest points win", kAllPassLeaster, false, {10, 40, 50, 20}, {1, 3, 3, 1}, 2,
         {0, -1, -1, -9}, {{13, 60}}, {60, -20, -20, -20}},
        {"Leaster: a winner without a trick is listed once", kAllPassLeaster, false, {0, 40, 50, 30},
         {0, 3, 3, 2}, 2, {0, -1, -1, -9}, {{13, 60}}, {60, -20, -20, -20}},
        {"Leaster: a Jungfrau beside the winner", kAllPassLeaster, false, {0, 0, 60, 60}, {1, 0, 4, 3}, 2,
         {0, 1, -1, -9}, {{13, 60}, {11, 40}}, {100, -60, -20, -20}},
        {"Leaster: one seat took every trick", kAllPassLeaster, false, {0, 0, 120, 0}, {0, 0, 8, 0}, 2,
         {2, -1, -1, -9}, {{10, 70}}, {-70, -70, 210, -70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        t.schaf.allPassRule = int16_t(c.rule);
        t.schaf.potRule = c.pot ? 1 : 0;
        t.DealHands();
        for (int seat = 0; seat < 4; ++seat)
            t.game.SetSeatReservation(seat, kCallPass);
        t.game.SetCallState(kCallStateOver);
        ASSERT_TRUE(t.game.StartGame());
        const GameResult& entry = Finish(t, c.points, c.tricks, c.lastWinner);
        EXPECT_EQ(Listed(entry), c.listed);
        EXPECT_EQ(LinesOf(entry), c.lines);
        EXPECT_EQ(ValuesOf(entry), c.values);
        EXPECT_EQ(Sum(ValuesOf(entry)), c.pot ? -40 : 0);
        const ScoreListHead& head = ScoreHead(t.game.ScoreList());
        EXPECT_EQ((Seats{head.totals[0], head.totals[1], head.totals[2], head.totals[3]}), c.values)
            << "the totals book each value once, the pot included";
        EXPECT_EQ(t.player().fields.potCounter, c.pot ? 1 : 0);
    }
}

TEST(SchafScoring, ARamschLineAThirdDoesNotDivideStillSumsToNothing) {
    // A Ramsch tariff of 12000 makes the loser's line -36000, which a stored
    // line holds as -32768: the others gain 10922 each, and the loser pays
    // what they gain.
    SchafTable t;
    t.schaf.allPassRule = kAllPassRamsch;
    t.schaf.tariffs[kTariffRamsch] = 12000;
    t.DealHands();
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatReservation(seat, kCallPass);
    t.game.SetCallState(kCallStateOver);
    ASSERT_TRUE(t.game.StartGame());
    const GameResult& entry = Finish(t, {40, 30, 30, 20}, {2, 2, 2, 2});
    EXPECT_EQ(LinesOf(entry), (Lines{{12, -32768}}));
    EXPECT_EQ(ValuesOf(entry), (Seats{-32766, 10922, 10922, 10922}));
}

// ---- Statistics ----

// The human's counters in the order the Schafkopf block keeps them: played,
// won, solos, own solos won, own solos, won as an opponent, won in the
// declaring party, and the sum of his game values.
using Counters = std::array<int, 8>;

Counters CountersOf(const SchafSettings& s) {
    const int32_t* c = s.statistics;
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[76]};
}

void StartRamsch(SchafTable& t, int rule) {
    t.schaf.allPassRule = int16_t(rule);
    t.DealHands();
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatReservation(seat, kCallPass);
    t.game.SetCallState(kCallStateOver);
    ASSERT_TRUE(t.game.StartGame());
}

TEST(SchafStatistics, AScoredGameCountsForTheHumanAsHisSideFared) {
    struct Case {
        const char* name;
        std::function<void(SchafTable&)> start;
        Seats points, tricks;
        int lastWinner;
        Counters counters;
    };
    const auto called = [](SchafTable& t) {
        t.DealHands();
        ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));  // seat 0 plays against seats 1 and 2
    };
    const auto ownSolo = [](SchafTable& t) {
        t.DealHands();
        ASSERT_TRUE(t.StartSolo(0, kPureSuitSolo, kHearts));  // with two Laufende: 70 a seat
    };
    const Case cases[] = {
        {"a called game the declarers won", called, {30, 31, 30, 29}, {2, 2, 2, 2}, 1, {1, 0, 0, 0, 0, 0, 0, -10}},
        {"a called game the human's side won with Schneider", called, {45, 15, 15, 45}, {3, 1, 1, 3}, 0,
         {1, 1, 0, 0, 0, 1, 0, 20}},
        {"his solo won", ownSolo, {61, 20, 20, 19}, {4, 2, 1, 1}, 0, {1, 1, 1, 1, 1, 0, 1, 210}},
        {"his solo lost", ownSolo, {50, 30, 20, 20}, {3, 2, 2, 1}, 0, {1, 0, 1, 0, 1, 0, 0, -210}},
        {"a solo of another seat won against him", [](SchafTable& t) {
             t.DealHands();
             ASSERT_TRUE(t.StartSolo(2, kBeg));
         }, {40, 40, 0, 40}, {3, 3, 0, 2}, 0, {1, 0, 1, 0, 0, 0, 0, -30}},
        // Listed first as the loser of the Ramsch, which is no win.
        {"a Ramsch he lost", [](SchafTable& t) { StartRamsch(t, kAllPassRamsch); }, {50, 30, 40, 0}, {3, 2, 3, 0},
         0, {1, 0, 1, 0, 0, 0, 0, -100}},
        {"a Leaster he won", [](SchafTable& t) { StartRamsch(t, kAllPassLeaster); }, {10, 40, 50, 20},
         {1, 3, 3, 1}, 2, {1, 1, 1, 0, 0, 1, 0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTable t;
        c.start(t);
        Finish(t, c.points, c.tricks, c.lastWinner);
        EXPECT_EQ(CountersOf(t.schaf), c.counters);
    }
}

TEST(SchafStatistics, AWonAndALostGameAddUpAndNothingCountsWithTheSwitchOff) {
    SchafTable t;
    t.DealHands();
    ASSERT_TRUE(t.StartSolo(0, kPureSuitSolo, kHearts));
    Finish(t, {61, 20, 20, 19}, {4, 2, 1, 1});
    t.DealHands();
    ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
    Finish(t, {30, 31, 30, 29}, {2, 2, 2, 2});
    EXPECT_EQ(CountersOf(t.schaf), (Counters{2, 1, 1, 1, 1, 0, 1, 200}));
    EXPECT_EQ(t.doko.gamesPlayed, 0) << "the Doppelkopf counters stay out of it";

    t.preferences.data.individualStatistics = 0;
    t.DealHands();
    ASSERT_TRUE(t.StartCalledGame(kCaller, kClubs));
    Finish(t, {30, 31, 30, 29}, {2, 2, 2, 2});
    EXPECT_EQ(CountersOf(t.schaf), (Counters{2, 1, 1, 1, 1, 0, 1, 200}));
}

}  // namespace
