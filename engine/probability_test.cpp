// Split probabilities and the risk decision. Expected chances are the
// hypergeometric values rounded to two decimals, worked out from the formula.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"
#include "engine/styles.h"
#include "toolbox/string_lists.h"
#include "toolbox/string_table.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Half a unit of the second decimal, the most that rounding to two decimals can move a chance.
constexpr float kTolerance = 0.005f;

// The shares stand in descending order whichever hand holds them, and c stays 0 for two hands.
// Chances are percentages.
struct PatternCase {
    int a, b, c;
    float chance;
};

// For two cards out among three hands of twelve, the second lies with the first in 11 of 35
// places: 31.43 for 2-0-0, and 24 of 35, or 68.57, for 1-1-0.
TEST(SplitTables, ThreeHandPatternsAreTheRoundedHypergeometricChances) {
    const PatternCase cases[] = {
        {2, 0, 0, 31.43f}, {1, 1, 0, 68.57f},
        {3, 0, 0, 9.24f},  {2, 1, 0, 66.55f}, {1, 1, 1, 24.20f},
        {4, 0, 0, 2.52f},  {3, 1, 0, 26.89f}, {2, 2, 0, 22.18f}, {2, 1, 1, 48.40f},
        {5, 0, 0, 0.63f},  {4, 1, 0, 9.45f},  {3, 2, 0, 23.11f}, {3, 1, 1, 25.21f}, {2, 2, 1, 41.60f},
        {3, 2, 1, 53.67f}, {2, 2, 2, 14.76f}, {3, 2, 2, 34.44f}, {4, 3, 3, 28.28f}, {5, 4, 3, 41.34f},
    };
    for (const PatternCase& c : cases)
        EXPECT_NEAR(ThreeHandPatternChance(c.a, c.b, c.c), c.chance, kTolerance) << c.a << c.b << c.c;
}

TEST(SplitTables, KeepTheKnownNumberOfPatternsInTableOrder) {
    // The entry for n cards is at n - 2. Four cards, for example, have four patterns: 4-0-0,
    // 3-1-0, 2-2-0 and 2-1-1.
    const int counts[] = {2,  3,  4,  5,  7,  8,  10, 12, 14, 16, 19, 20, 22,   // 2 to 14 cards
                          18, 21, 21, 21, 24, 24, 23, 22, 20, 19, 16, 14};     // 15 to 26
    for (int n = 2; n <= kMaxThreeHandCards; ++n) {
        const auto patterns = ThreeHandPatterns(n);
        ASSERT_EQ(int(patterns.size()), counts[n - 2]) << n << " cards";
        for (size_t i = 1; i < patterns.size(); ++i) {
            const auto& before = patterns[i - 1].shares;
            const auto& after = patterns[i].shares;
            // The largest share falls, or on a tie the second one does. The third follows from the
            // total, so the strict comparison also rules out a pattern listed twice.
            EXPECT_TRUE(before[0] > after[0] || (before[0] == after[0] && before[1] > after[1])) << n;
        }
    }
    // One card and 27 cards lie just outside the table on either side and give an empty list.
    EXPECT_TRUE(ThreeHandPatterns(1).empty());
    EXPECT_TRUE(ThreeHandPatterns(27).empty());
}

TEST(SplitTables, ChancesOfEveryCountAddUpToAHundredAndGrowWithTheShare) {
    for (int n = 2; n <= kMaxThreeHandCards; ++n) {
        float sum = 0;
        for (const SplitPattern& pattern : ThreeHandPatterns(n))
            sum += pattern.chance;
        // The tolerance is wider than for one chance because the rounding errors add up: the four
        // patterns of four cards give 2.52 + 26.89 + 22.18 + 48.40 = 99.99.
        EXPECT_NEAR(sum, 100.0f, 0.1f) << n;
        // Neighbouring limits may be equal, since a limit too small for the cards gives 0: seven
        // cards cannot lie in three hands with at most two in each.
        for (int k = 1; k <= n; ++k)
            EXPECT_LE(ThreeHandChanceAtMost(n, k - 1), ThreeHandChanceAtMost(n, k)) << n << " " << k;
    }
    for (int n = 2; n <= kMaxTwoHandCards; ++n) {
        EXPECT_NEAR(TwoHandChanceAtMost(n, n), 100.0f, 0.1f) << n;
        for (int k = 1; k <= n; ++k)
            EXPECT_LE(TwoHandChanceAtMost(n, k - 1), TwoHandChanceAtMost(n, k)) << n << " " << k;
    }
}

TEST(SplitTables, TwoHandPatternsAreTheRoundedHypergeometricChances) {
    const PatternCase cases[] = {
        {2, 0, 0, 47.83f},  {1, 1, 0, 52.17f},  {4, 0, 0, 9.32f},   {3, 1, 0, 49.69f},  {2, 2, 0, 40.99f},
        {12, 0, 0, 0.00f},  {11, 1, 0, 0.01f},  {10, 2, 0, 0.32f},  {9, 3, 0, 3.58f},   {8, 4, 0, 18.12f},
        {7, 5, 0, 46.39f},  {6, 6, 0, 31.57f},
    };
    for (const PatternCase& c : cases) {
        // Starting at -1 makes a pattern missing from the table fail, even 12-0, whose expected
        // chance is 0.00.
        float chance = -1;
        // With two hands the larger share fixes the other, so it is enough to identify the
        // pattern.
        for (const SplitPattern& pattern : TwoHandPatterns(c.a + c.b))
            if (pattern.shares[0] == c.a)
                chance = pattern.chance;
        EXPECT_NEAR(chance, c.chance, kTolerance) << c.a << "-" << c.b;
    }
}

struct ProbabilityCase {
    char table;  // '3', '2' or 's' (the short form)
    int n, k;
    float expected;
};

// The table answers add up the patterns in which no hand holds more than k cards: for four cards
// and k = 2 that is 22.18 + 48.40 = 70.58. The short form can differ: for (3, 2) it gives 66.55,
// the 2-1-0 split alone, where the three-hand form adds 1-1-1 and reaches 90.75.
TEST(SplitProbability, AnswersFromTheTables) {
    const ProbabilityCase cases[] = {
        {'3', 2, 1, 68.57f},  {'3', 3, 2, 90.75f},  {'3', 4, 2, 70.58f}, {'3', 5, 4, 99.37f},
        {'3', 26, 12, 100.0f}, {'3', 1, 5, 100.0f}, {'3', 7, 2, 0.0f},   {'3', 12, 5, 60.95f},
        {'2', 4, 3, 90.68f},  {'2', 12, 6, 31.57f}, {'2', 3, 1, 0.0f},   {'2', 2, 1, 52.17f},
        {'2', 20, 12, 100.0f}, {'2', 1, 1, 100.0f},
        // More than 12 cards between two hands: the mirror of the cards left over.
        {'2', 13, 7, 58.64f}, {'2', 24, 12, 100.0f},
        {'s', 3, 2, 66.55f},  {'s', 12, 5, 60.95f}, {'s', 5, 3, 89.92f}, {'s', 2, 2, 100.0f},
        {'s', 6, 2, 0.0f},    {'s', 1, 9, 100.0f},  {'s', 10, 4, 28.28f},
    };
    FourPlayerStrategy engine;
    ScopedRecordingAlerts alerts;
    for (const ProbabilityCase& c : cases) {
        const float chance = c.table == '3'   ? engine.SplitProbability3(c.n, c.k)
                             : c.table == '2' ? engine.SplitProbability2(c.n, c.k)
                                              : engine.SplitProbabilityShort(c.n, c.k);
        EXPECT_NEAR(chance, c.expected, kTolerance) << c.table << " (" << c.n << ", " << c.k << ")";
    }
    // Certain and impossible splits are valid questions, so 100 and 0 must come back without an
    // alert.
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// The bad pairs include k above n, k of zero, and counts beyond 26 cards for three hands or 24 for
// two. A single card is the exception to the first: (1, 5) is answered with 100 in the test above.
TEST(SplitProbability, APairOutsideTheTableIsAProgrammingErrorAndNoProbability) {
    const ProbabilityCase cases[] = {
        {'3', 5, 6, 0}, {'3', 0, 1, 0}, {'3', 27, 3, 0}, {'3', 4, 0, 0},
        {'2', 25, 3, 0}, {'2', 3, 4, 0}, {'2', 5, 0, 0}, {'s', 11, 0, 0},
    };
    FourPlayerStrategy engine;
    for (const ProbabilityCase& c : cases) {
        // A new recorder per case makes the count of one alert belong to this pair alone.
        ScopedRecordingAlerts alerts;
        const float chance = c.table == '3'   ? engine.SplitProbability3(c.n, c.k)
                             : c.table == '2' ? engine.SplitProbability2(c.n, c.k)
                                              : engine.SplitProbabilityShort(c.n, c.k);
        EXPECT_EQ(chance, engine.NoProbability());
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << c.table << " (" << c.n << ", " << c.k << ")";
        // The short form reports the same text as the three-hand form; only the two-hand form has
        // its own.
        EXPECT_EQ(alerts.sink.alerts[0].text,
                  std::string("Programming error: ") + (c.table == '2' ? "Wkt 3" : "Wkt 2"));
    }
    EXPECT_EQ(engine.NoProbability(), -1.0f);
}

// ---- Risk decision ----

struct RiskCase {
    // The result is a number of rounds: the sure ones, the hoped ones, or in one case the sure
    // ones plus one.
    const char* why;
    int sure, out, hoped;
    int tens;   // heart tens held of the suit (hearts is the suit asked about)
    int style;
    GameKind kind;
    int expected;
};

// The chance compared is that no hand holds more of the cards out than there are sure rounds. One
// sure round with two out gives 68.57, which passes 60 for style 1 but not 75 for style 4. Two
// sure rounds with five out leave only 2-2-1, at 41.60, and fail both.
TEST(DecideByRiskThresholds, KeepsTheSureRoundsUnlessTheCardsOutSplitKindly) {
    const RiskCase cases[] = {
        {"more sure rounds than cards out", 3, 3, 5, 0, 7, kNormalGame, 5},
        {"nothing hoped beyond the sure rounds", 2, 6, 2, 0, 7, kNormalGame, 2},
        {"no sure round", 0, 5, 3, 0, 7, kNormalGame, 0},
        {"one round, five out, no ten", 1, 5, 4, 0, 7, kNoGameKind, 1},
        {"one round, two out split 1-1 often enough", 1, 2, 3, 0, 1, kNormalGame, 3},
        {"the same split is too risky when very cautious", 1, 2, 3, 0, 4, kNormalGame, 1},
        {"one round, three out, one ten", 1, 3, 3, 1, 1, kNormalGame, 1},
        {"both tens add a round to a long suit", 1, 5, 6, 2, 1, kNormalGame, 2},
        {"both tens, a short suit", 1, 5, 4, 2, 1, kNormalGame, 1},
        {"two rounds, four out: 70.58 passes 60", 2, 4, 5, 0, 1, kNormalGame, 5},
        {"but not 75", 2, 4, 5, 0, 4, kNormalGame, 2},
        {"three rounds, five out: 89.92 passes 75", 3, 5, 6, 0, 4, kNormalGame, 6},
        {"two rounds, five out: 41.60", 2, 5, 6, 0, 1, kNormalGame, 2},
        {"no style, no risk", 2, 4, 5, 0, 10, kNormalGame, 2},
    };
    // One table serves all the cases, since the hand is passed in as a record and only the game
    // kind is set in the block.
    TestTable table;
    StrategyCore& e = table.engine();
    for (const RiskCase& c : cases) {
        SeatRecord hand{};
        // Each pass adds one copy of the heart ten to the mask of its rank, so two passes record
        // both.
        for (int i = 0; i < c.tens; ++i)
            hand.rankMasks[RecordRankIndex(kRankTen)] =
                AddCopyToMask(hand.rankMasks[RecordRankIndex(kRankTen)], kHearts);
        hand.styleCode = int16_t(c.style);
        table.block().gameKind = c.kind;
        EXPECT_EQ(e.DecideByRiskThresholds(c.sure, c.out, c.hoped, hand, kHearts), c.expected) << c.why;
    }
}

// The marks overrule the split chance in both directions. Five cards out cannot lie in three hands
// with one each, yet with one holder left the hoped 4 is returned. With two holders, 2, 4, 5 gives
// 2, though the case table above answers 5 for the same numbers and style.
TEST(DecideByRiskThresholds, ListensToTheHoldingMarksOnceAGameIsSet) {
    TestTable table;
    StrategyCore& e = table.engine();
    SeatRecord hand{};
    hand.styleCode = 1;
    table.block().gameKind = kNormalGame;
    // Three seats known void: one holder left, and the suit runs.
    for (int seat = 0; seat < 3; ++seat)
        table.block().holdingMarks[seat].marks[kSpades] = 100;
    EXPECT_EQ(e.CountSeatsBelowMark(kSpades), 1);
    EXPECT_EQ(e.DecideByRiskThresholds(1, 5, 4, hand, kSpades), 4);
    // Two likely holders: only the sure rounds.
    table.block().holdingMarks[2].marks[kSpades] = 0;
    EXPECT_EQ(e.CountSeatsBelowMark(kSpades), 2);
    EXPECT_EQ(e.DecideByRiskThresholds(2, 4, 5, hand, kSpades), 2);
    // A cautious seat to move counts a mark of 30 as likely void already.
    table.block().holdingMarks[2].marks[kSpades] = 32;
    // The count follows the style of the seat to move, not that of the hand passed to the risk
    // decision: a mark of 32 counts as void for style 8 but not for 7.
    table.block().actingSeat = 1;
    e.Seat(1).styleCode = 8;
    EXPECT_EQ(e.CountSeatsBelowMark(kSpades), 1);
    e.Seat(1).styleCode = 7;
    EXPECT_EQ(e.CountSeatsBelowMark(kSpades), 2);
}

// The codes run in steps of five: the remainder 1 to 4 is the level and the quotient the family,
// so 13 = 2 * 5 + 3 is a cautious style of family 2.
TEST(StyleNames, ComeFromTheStringTableByFamilyAndLevel) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {1, "Mechanical"},           {4, "Very Cautious"},     {7, "Normal (Expert)"},
        {13, "Cautious (E-Ans.Opt)"}, {16, "Mechanical (P-Long Run)"}, {24, "Very Cautious (P+Ans.Opt)"},
        {29, "Very Cautious (Prof.)"},
    };
    for (const auto& c : cases) {
        char text[kStringBufferSize];
        LoadTextById(uint16_t(StyleNameStringId(c.code)), text, sizeof text);
        EXPECT_STREQ(text, c.name) << c.code;
    }
    // Multiples of five have no level and get the id 0, as does 30, beyond the last family.
    for (int invalid : {0, 5, 10, 25, 30})
        EXPECT_EQ(StyleNameStringId(invalid), 0) << invalid;
}

}  // namespace
