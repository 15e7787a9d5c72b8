// Cards, seats, rank masks, the deck and the rules switches.

#include <gtest/gtest.h>

#include "engine/styles.h"
#include "engine/testing/table_fixture.h"

namespace {

// Seats run 0 to 3 in a ring, so both ends are tried: 3 steps on to 0 and 0 steps back to 3.
TEST(SeatArithmetic, WrapsAroundTheTable) {
    FourPlayerStrategy engine;
    EXPECT_EQ(engine.NextSeat(3), 0);
    EXPECT_EQ(engine.NextSeat(1), 2);
    EXPECT_EQ(engine.PreviousSeat(0), 3);
    EXPECT_EQ(engine.PreviousSeat(2), 1);
}

// The clubs row covers each rank once. CT is code 31 and loses three to give 28; CJ is 28 and
// gains one to give 29. Sevens, eights, nines and aces keep their codes.
TEST(MapCardRankOrder, GivesThePictureOrderOfEachSuit) {
    // Picture order within a suit: seven, eight, nine, ten, jack, queen, king, ace.
    struct Case {
        const char* card;
        int picture;
    } cases[] = {
        {"C7", 25}, {"C8", 26}, {"C9", 27}, {"CT", 28}, {"CJ", 29}, {"CQ", 30}, {"CK", 31}, {"CA", 32},
        {"D9", 3},  {"DT", 4},  {"DJ", 5},  {"DQ", 6},  {"DK", 7},  {"DA", 8},  {"HT", 12}, {"HJ", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapCardRankOrder(ParseCard(c.card)), c.picture) << c.card;
}

// One suit is worth 11 + 10 + 4 + 3 + 2 = 30, so two copies of four suits make 240. Nines score
// nothing, which is why the total holds for both decks.
TEST(CardPoints, CountTheRanksAndMakeTheDeck240) {
    EXPECT_EQ(CardPoints(ParseCard("CA")), 11);
    EXPECT_EQ(CardPoints(ParseCard("HT")), 10);
    EXPECT_EQ(CardPoints(ParseCard("SK")), 4);
    EXPECT_EQ(CardPoints(ParseCard("DQ")), 3);
    EXPECT_EQ(CardPoints(ParseCard("CJ")), 2);
    EXPECT_EQ(CardPoints(ParseCard("H9")), 0);
    // The empty code 0 has the same rank code as an ace, so only the IsCard test in CardPoints
    // keeps it from scoring 11.
    EXPECT_EQ(CardPoints(kNoCard), 0);
    EXPECT_EQ(CardPoints(kFaceDownCard), 0);
    // These are play ranks, not rank codes: 2 is the nine and 3 the jack, and suit * 8 + rank + 1
    // turns them into cards.
    for (int lowestPlayRank : {2, 3}) {  // with and without nines
        int total = 0;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = lowestPlayRank; rank < 8; ++rank)
                total += 2 * CardPoints(suit * 8 + rank + 1);
        EXPECT_EQ(total, 240);
    }
}

// The first heart ten sets 0x04, the second 0x08 and the club ten 0x40, together 0x4C. The count
// takes both copies, hence 3, while CA and D9 are passed over for their rank.
TEST(RankMask, SecondCopySetsTheHigherBitAndLeavesFirst) {
    const std::vector<uint8_t> hand = ParseCards("HT CA HT D9 CT");
    int16_t mask = 0, n = 0;
    CollectRankMask(hand.data(), int(hand.size()), kRankTen, mask, n);
    EXPECT_EQ(mask, 0x4C);
    EXPECT_EQ(n, 3);
    // With both heart bits set, only 0x08 goes, leaving 0x44; the next removal clears 0x04. A
    // single copy therefore always sits in the lower bit.
    mask = RemoveCopyFromMask(mask, kHearts);
    EXPECT_EQ(mask, 0x44);
    mask = RemoveCopyFromMask(mask, kHearts);
    EXPECT_EQ(mask, 0x40);
    EXPECT_EQ(RemoveCopyFromMask(mask, kClubs), 0);
}

TEST(Deck, WithoutNinesDealsTenCardsAndEndsEarlier) {
    TestTable table;
    StrategyCore& e = table.engine();
    EXPECT_EQ(e.CardsPerHand(), 12);
    EXPECT_EQ(e.EndgameTrick(), 9);
    // The switch is changed after the engine was set up, so the following results also show that
    // the engine reads the rules record at each call. HandCapacity stays 12 although only ten
    // cards are dealt.
    table.rules.withoutNines = 1;
    EXPECT_EQ(e.CardsPerHand(), 10);
    EXPECT_EQ(e.EndgameTrick(), 6);
    EXPECT_EQ(e.HandCapacity(), 12);
    EXPECT_EQ(e.LowestRankCode(), kRankNine);
}

TEST(GroupPlaces, FollowFromTheGroupCounts) {
    TestTable table;
    table.Deal({"D9 HA H9 SA ST CA CK C9 DA CQ HT HT", "D9 DK DK DT DT DA CJ SJ HJ DJ DQ HQ",
                "HA H9 HK HK SA ST SK SK S9 CQ SQ SQ", "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ"});
    StrategyCore& e = table.engine();
    // No side diamonds; hearts, spades and clubs weakest first; five trumps.
    EXPECT_EQ(table.Hand(0), "H9 HA ST SA C9 CK CA D9 DA CQ HT HT");
    EXPECT_EQ(e.FirstIndexOfGroup(0, kDiamonds), 0);
    EXPECT_EQ(e.LastIndexOfGroup(0, kDiamonds), -1);  // empty: one below the first
    // Seat 0 has group counts 0, 2, 2, 3 and 5, so trumps start at 0 + 2 + 2 + 3 = 7 and end at
    // 11.
    EXPECT_EQ(e.FirstIndexOfGroup(0, kTrumpGroup), 7);
    EXPECT_EQ(e.LastIndexOfGroup(0, kTrumpGroup), 11);
}

// Pairs a settings word with the engine method that reads it, both as member pointers, so one loop
// can run the whole table.
struct SwitchCase {
    int16_t DokoSettings::*field;
    int16_t value;
    bool (EngineBase::*rule)() const;
    bool expected;
};

// A value such as 0x0100 has an empty low byte: a switch read by its low byte is off, one read as
// a whole word is on.
TEST(RulesSwitches, ReadTheirOwnWordAndSomeOnlyItsLowByte) {
    const SwitchCase cases[] = {
        {&DokoSettings::secondHeartTenHigh, 0x0100, &EngineBase::SecondHeartTenHigh, false},
        {&DokoSettings::secondHeartTenHigh, 0x0001, &EngineBase::SecondHeartTenHigh, true},
        {&DokoSettings::requiredSolo, 0x0200, &EngineBase::WithRequiredSolo, false},
        {&DokoSettings::scoresFoxCaught, 0x0300, &EngineBase::ScoresFoxCaught, false},
        {&DokoSettings::scoresFoxLastTrick, 0x0101, &EngineBase::ScoresFoxLastTrick, true},
        {&DokoSettings::scoresClubJackLastTrick, 0x0100, &EngineBase::ScoresClubJackLastTrick, false},
        {&DokoSettings::scoresClubJackCaught, 0x0001, &EngineBase::ScoresClubJackCaught, true},
        {&DokoSettings::withoutNines, 0x0100, &EngineBase::WithoutNines, true},
        {&DokoSettings::soloistLeads, 0x0100, &EngineBase::SoloistLeads, true},
    };
    for (const SwitchCase& c : cases) {
        TestTable table;
        // Clearing has to precede the assignment through c.field, because a case may set one of
        // these same words.
        table.rules.secondHeartTenHigh = 0;
        table.rules.scoresFoxCaught = table.rules.scoresClubJackLastTrick = 0;
        table.rules.*c.field = c.value;
        EXPECT_EQ((table.engine().*c.rule)(), c.expected) << "value " << c.value;
    }
    // Without a rules record the switches read as off and there is no super-sow card, rather than
    // a null access.
    FourPlayerStrategy unbound;
    EXPECT_FALSE(unbound.WithoutNines());
    EXPECT_EQ(unbound.SuperSowCard(), kNoCard);
}

// The limits themselves are excluded: style 10 is above 5 but not above 10.
TEST(StylePredicates, SeparateTheFamilies) {
    TestTable table;
    StrategyCore& e = table.engine();
    table.block().actingSeat = 2;
    e.Seat(2).styleCode = 10;
    EXPECT_TRUE(e.ActingStyleAbove5());
    EXPECT_FALSE(e.ActingStyleAbove10());
    e.Seat(2).styleCode = 16;
    EXPECT_TRUE(e.ActingStyleAbove15());
    EXPECT_TRUE(e.RecordStyleAbove10(e.Seat(2)));
    EXPECT_FALSE(e.RecordStyleAbove15(e.Seat(1)));
    // With no acting seat the predicate answers false.
    table.block().actingSeat = -1;
    EXPECT_FALSE(e.ActingStyleAbove5());
}

// Style 4 uses the fourth threshold, 78, and style 13 the third, 65. Both comparisons are strict,
// so a probability equal to its threshold is neither above nor below.
TEST(StyleThresholds, PickTheLevelAndIgnoreTheMultiplesOfFive) {
    EXPECT_TRUE(ProbabilityAboveThreshold(4, 79, 60, 64, 70, 78));
    EXPECT_FALSE(ProbabilityAboveThreshold(4, 78, 60, 64, 70, 78));  // equal is not above
    EXPECT_FALSE(ProbabilityBelowThreshold(4, 78, 60, 64, 70, 78));
    EXPECT_FALSE(ProbabilityAboveThreshold(13, 65, 57, 60, 65, 70));
    EXPECT_TRUE(ProbabilityAboveThreshold(13, 66, 57, 60, 65, 70));
    // The probabilities 99 and 0 would pass these thresholds for a style that selects one, so a
    // false result shows that the style selects none.
    for (int invalid : {0, 5, 10, 25, 30})
        EXPECT_FALSE(ProbabilityAboveThreshold(invalid, 99, 1, 1, 1, 1) ||
                     ProbabilityBelowThreshold(invalid, 0, 50, 50, 50, 50))
            << invalid;
}

// 0x5C and 0x54 share bits 2, 4 and 6. In the second function both heart bits of the first mask
// add two to the common bits and the lower one alone adds one.
TEST(CountCommonBits, AddTheHeartTensOfTheTenMask) {
    FourPlayerStrategy engine;
    EXPECT_EQ(engine.CountCommonBits(0x5C, 0x54), 3);
    EXPECT_EQ(engine.CountCommonBitsPlusHeartTens(0x0C, 0x01, 0x01), 3);
    EXPECT_EQ(engine.CountCommonBitsPlusHeartTens(0x04, 0x01, 0x02), 1);
    // The higher heart bit alone adds nothing; AddCopyToMask never produces that state, since it
    // fills the lower bit first.
    EXPECT_EQ(engine.CountCommonBitsPlusHeartTens(0x08, 0, 0), 0);
}

}  // namespace
