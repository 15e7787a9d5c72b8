// The holding marks a seat gets when the table learns about its groups.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"

namespace {

TEST(SetHoldingMark, AKnownVoidStaysAndAWrongGuessIsWeakened) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const HoldingMarkRecord& marks = table.block().holdingMarks[1];
    // Seat 1 holds no spade: a known void sets the spade bit and stays.
    e.SetHoldingMark(1, 100, kSpades);
    EXPECT_EQ(marks.marks[kSpades], 100);
    EXPECT_EQ(marks.voidBits, 1 << kSpades);
    e.SetHoldingMark(1, 30, kSpades);
    EXPECT_EQ(marks.marks[kSpades], 100);
    // A void in trumps sets bit 5.
    e.SetHoldingMark(3, 100, kTrumpGroup);
    EXPECT_EQ(table.block().holdingMarks[3].voidBits, 1 << 5);
    // Seat 1 holds only trumps: each guess that it holds none counts two
    // against the guesses; from the third on the mark is lowered by 20.
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.marks[kTrumpGroup], 40);
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.marks[kTrumpGroup], 40);
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.correctionCount, 6);
    EXPECT_EQ(marks.marks[kTrumpGroup], 20);
    // A right guess counts one for the guesses.
    e.SetHoldingMark(1, 50, kClubs);
    EXPECT_EQ(marks.correctionCount, 5);
    // Below 20 the hand is not consulted.
    e.SetHoldingMark(1, 10, kHearts);
    EXPECT_EQ(marks.marks[kHearts], 10);
    EXPECT_EQ(marks.correctionCount, 5);
}

}  // namespace

namespace {

// Ten cards a hand, no nines: the four hearts fall in one trick.
constexpr std::array<std::string_view, 4> kShortHeartsDeal = {
    "HA SA SK CA CK DA DK CQ HJ DQ",
    "HA ST SK CT CK DA DK SQ SJ DJ",
    "HK SA ST CA CT DT DT HQ CJ HT",
    "HK CQ SQ HQ HT CJ SJ HJ DJ DQ",
};

TEST(UpdateHoldingMarks, ASeatThatDoesNotFollowIsVoidForGood) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Seat 1 holds only trumps and seat 3 no heart: both fail to follow.
    table.PlayTrick("HA D9 H9 S9");
    const EngineBlock& b = table.block();
    EXPECT_EQ(b.holdingMarks[1].marks[kHearts], 100);
    EXPECT_EQ(b.holdingMarks[3].marks[kHearts], 100);
    EXPECT_EQ(b.holdingMarks[1].voidBits, 1 << kHearts);
    EXPECT_EQ(b.holdingMarks[2].marks[kHearts], 0);
    e.SetHoldingMark(3, 20, kHearts);
    EXPECT_EQ(b.holdingMarks[3].marks[kHearts], 100);
    // Seat 3, last to a heart trick that seat 1 took, may hold no heart above
    // what was played: its ceiling is the seven, below every heart.
    EXPECT_EQ(b.holdingMarks[3].ceilingCards[kHearts], 9);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(UpdateHoldingMarks, TheLastCardsOfAGroupMarkTheSeatsThatMayStillHoldThem) {
    TestTable table;
    table.rules.withoutNines = 1;
    table.Deal(kShortHeartsDeal);
    const EngineBlock& b = table.block();
    ASSERT_TRUE(table.Play(0, "HA"));
    ASSERT_TRUE(table.Play(1, "HA"));
    ASSERT_TRUE(table.Play(2, "HK"));
    // One heart is left and only seat 3 plays after seat 2: it likely holds it.
    EXPECT_EQ(b.holdingMarks[3].marks[kHearts], 25);
    EXPECT_EQ(b.holdingMarks[1].marks[kHearts], 0);
    ASSERT_TRUE(table.Play(3, "HK"));
    // The last heart fell: every seat is void.
    for (int seat = 0; seat < kSeatCount; ++seat)
        EXPECT_EQ(b.holdingMarks[seat].marks[kHearts], 100) << seat;
    EXPECT_TRUE(table.engine().StateIsOk());
}

// Seat 0 holds no club; seat 1 leads the club ace and seat 0 plays last.
constexpr std::array<std::string_view, 4> kClubDiscardDeal = {
    "HA HA H9 SA SA ST D9 DK DT DJ DQ HT",
    "CA CA CT D9 DK DT HJ SJ CJ CQ S9 S9",
    "C9 C9 CT CK HK HK H9 SK SK ST DA DA",
    "CK HJ SJ CJ CQ DJ DQ HQ HQ SQ SQ HT",
};

TEST(UpdateHoldingMarks, ADiscardOfTheLastSeatIntoARichTrickIsReadAsNoTrumpsLeft) {
    const struct {
        const char* discard;
        int trumpMark;  // seat 0's trump mark after the trick
        int heartMark;
    } cases[] = {
        // 26 points: x = 12, a signal: min(90, 5 x 12 + 46).
        {"HA", 90, 0},
        // 15 points: x = 1 and no trump played yet, no signal; its first heart
        // of the deal marks hearts as likely gone.
        {"H9", 0, 55},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.Deal(kClubDiscardDeal, kDiamonds, kNormalGame, 1);
        ASSERT_TRUE(table.Play(1, "CA"));
        ASSERT_TRUE(table.Play(2, "C9"));
        ASSERT_TRUE(table.Play(3, "CK"));
        ASSERT_TRUE(table.Play(0, c.discard));
        const HoldingMarkRecord& marks = table.block().holdingMarks[0];
        EXPECT_EQ(marks.marks[kClubs], 100) << c.discard;
        EXPECT_EQ(marks.marks[kTrumpGroup], c.trumpMark) << c.discard;
        EXPECT_EQ(marks.marks[kHearts], c.heartMark) << c.discard;
    }
}

TEST(UpdateGroupTops, TheTopPlacesPlayedShowTheSeatsHighestTrumps) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    // Seat 0's sorted hand holds the heart tens in its two top places.
    EXPECT_EQ(b.playPositions[0].groupTops[kTrumpGroup], kHeartTen);
    table.PlayTrick("HT D9 CQ DJ");
    // One heart ten out: the seat may still hold the other.
    EXPECT_EQ(b.playPositions[0].groupTops[kTrumpGroup], kHeartTen);
    ASSERT_TRUE(table.Play(0, "HT"));
    ASSERT_TRUE(table.Play(1, "DK"));
    // Both heart tens came from the two top places: below them the club queen
    // (one copy still out) is the highest trump the seat can hold.
    EXPECT_EQ(b.playPositions[0].groupTops[kTrumpGroup], kClubQueen);
    b.positionalSwitch = 1;
    EXPECT_EQ(e.HighestPossibleCard(0, kTrumpGroup), kClubQueen);
    // Without the position estimates the ceiling walks down past what was seen.
    b.positionalSwitch = 0;
    EXPECT_EQ(e.HighestPossibleCard(2, kTrumpGroup), kClubQueen);
}

TEST(UpdateCeilingCards, TheLastSeatThatCannotFollowHoldsNoneOfTheLedSuitWhetherItWinsOrNot) {
    const struct {
        const char* trick;
        int winner;
    } cases[] = {
        {"HA D9 H9 S9", 1},  // seat 3 throws a spade under seat 1's trump
        {"HA D9 H9 DJ", 3},  // seat 3 trumps over seat 1 and takes the trick
    };
    for (const auto& c : cases) {
        TestTable table;
        table.Deal(kSampleDeal);
        EXPECT_EQ(table.PlayTrick(c.trick), c.winner) << c.trick;
        // The heart seven: below every heart of the deck.
        EXPECT_EQ(table.block().holdingMarks[3].ceilingCards[kHearts], ParseCard("H7")) << c.trick;
    }
}

// A queens solo: the queens are the trumps, seat 0 holds both club queens.
constexpr std::array<std::string_view, 4> kPictureSoloDeal = {
    "CQ CQ SQ HQ C9 CK CA CA SA SK HA HK",
    "DQ DQ SQ HQ D9 D9 DT DT DJ DJ DK DA",
    "S9 S9 ST ST SJ SJ SK SA H9 H9 HT HT",
    "C9 CT CT CJ CJ CK HJ HJ HK HA DK DA",
};

TEST(UpdateGroupTops, TheTrumpsSeenLowerTheHighestTrumpASeatMayHoldInTheSolosWithoutATrumpSuit) {
    const struct {
        GameKind kind;
        int leader;
        const char* first;
        const char* second;
        int seat;         // a seat that held no trump above what fell
        const char* top;  // its highest possible trump afterwards
    } cases[] = {
        // Both club queens fall: the spade queens are the highest left.
        {kQueensSolo, 0, "CQ DQ S9 C9", "CQ DQ S9 CT", 2, "SQ"},
        // Both club jacks and both spade jacks fall: seat 3 still holds the heart jacks.
        {kJacksSolo, 3, "CJ C9 DJ SJ", "CJ CK DJ SJ", 0, "HJ"},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.Deal(kPictureSoloDeal, kNoTrumpSuit, c.kind, c.leader);
        table.PlayTrick(c.first);
        table.PlayTrick(c.second);
        StrategyCore& e = table.engine();
        EXPECT_EQ(CardName(table.block().playPositions[c.seat].groupTops[kTrumpGroup]), c.top) << c.kind;
        table.block().positionalSwitch = 1;
        EXPECT_EQ(CardName(e.HighestPossibleCard(c.seat, kTrumpGroup)), c.top) << c.kind;
    }
}

TEST(SeatKnowledge, AHandWithoutNinesEndsAtItsTenthPlace) {
    TestTable table;
    table.rules.withoutNines = 1;
    table.Deal(kShortHeartsDeal);
    StrategyCore& e = table.engine();
    const EngineBlock& b = table.block();
    // Seat 0 plays its top place, the club queen (its other heart ten is out),
    // then its lowest, the heart ace.
    EXPECT_EQ(table.PlayTrick("CQ DK DT HT"), 3);
    EXPECT_EQ(table.PlayTrick("HK HA HA HK"), 0);
    // Eight places lie between the two: all of them below the club queen.
    EXPECT_EQ(e.HiddenTopTrumps(0), 8);
    EXPECT_EQ(b.playPositions[0].groupTops[kTrumpGroup], kClubQueen);
    EXPECT_EQ(b.playPositions[0].groupTops[kDiamonds], ParseCard("D8"));
    table.block().positionalSwitch = 1;
    EXPECT_EQ(e.HighestPossibleCard(0, kTrumpGroup), kClubQueen);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(LearnFollowTiming, TenForcedAndTenFreeFollowsMakeAProfileTheStrongestStylesRead) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    const FollowTimingProfile& profile = table.rules.followTiming[3];
    ASSERT_TRUE(table.Play(0, "HA"));  // seat 3 holds no heart: its heart follows are forced
    e.LearnFollowTiming(3, 900, kHearts);
    for (int i = 0; i < 8; ++i)
        e.LearnFollowTiming(3, 500, kHearts);
    EXPECT_EQ(profile.quickLimit, 900);  // nine times: the largest
    e.LearnFollowTiming(3, 500, kHearts);
    EXPECT_EQ(profile.quickLimit, 621);  // ten: (900 + 9 x 500) x 1.15 / 10
    EXPECT_EQ(profile.reliable, 0);

    b.trickCards[0] = int16_t(ParseCard("CA"));  // a club lead: seat 3 holds clubs
    e.LearnFollowTiming(3, 800, kClubs);  // below 1001 ms the first free time is ignored
    EXPECT_EQ(profile.freeLimit, -1);
    for (int i = 0; i < 10; ++i)
        e.LearnFollowTiming(3, 3000, kClubs);
    EXPECT_EQ(profile.freeLimit, 3000);
    EXPECT_EQ(profile.reliable, 1);  // 1.1 x 621 <= 3000
    EXPECT_EQ(b.timingEstimates[3][kClubs], 1);

    b.trickCards[0] = int16_t(ParseCard("HA"));
    e.LearnFollowTiming(3, 500, kHearts);
    EXPECT_EQ(b.timingEstimates[3][kHearts], 0);
    // Only the strongest styles read the estimate.
    b.actingSeat = 1;
    e.Seat(1).styleCode = 23;
    EXPECT_EQ(e.TimingEstimate(3, kHearts), -1);
    e.Seat(1).styleCode = 27;
    EXPECT_EQ(e.TimingEstimate(3, kHearts), 0);

    // Ten free times none of which is below 3500: the limit stays the smallest.
    DokoSettings::ResetFollowTimingProfiles(table.rules);
    b.trickCards[0] = int16_t(ParseCard("CA"));
    for (int i = 0; i < 10; ++i)
        e.LearnFollowTiming(3, 4000 + i, kClubs);
    EXPECT_EQ(profile.freeLimit, 4000);
}

}  // namespace
