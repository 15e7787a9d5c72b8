// The sow and the super sow.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"

namespace {

// Seat 1 holds both diamond aces and both diamond nines (the super-sow card).
const std::array<std::string_view, 4> kDeal = {
    "HA H9 SA ST CA CK C9 DK CQ HT HT DT",
    "D9 D9 DA DA DK DT CJ SJ HJ DJ DQ HQ",
    "HA H9 HK HK SA ST SK SK S9 CQ SQ SQ",
    "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ",
};

class Sow : public ::testing::Test {
protected:
    void SetUp() override {
        table.rules.sowAllowed = 1;
        table.rules.superSowAllowed = 1;
        table.rules.superSowCard = kDiamondNine;
        table.Deal(kDeal, kDiamonds, kNormalGame, 1);
    }
    StrategyCore& e() { return table.engine(); }
    TestTable table;
};

TEST_F(Sow, MayBeAnnouncedByTheHolderOfBothDiamondAces) {
    EXPECT_TRUE(e().CanAnnounceSau(1));  // it leads
    EXPECT_FALSE(e().CanAnnounceSau(3));
    EXPECT_FALSE(e().CanAnnounceSupersau(1));  // no sow yet
    table.rules.sowAllowed = 0;
    EXPECT_FALSE(e().CanAnnounceSau(1));
    table.rules.sowAllowed = 1;
    table.block().gameKind = kSuitSolo;
    EXPECT_FALSE(e().CanAnnounceSau(1));
}

TEST_F(Sow, FollowsTheTrickTest) {
    // Seat 0 leads; seat 1 follows a trump lead with a trump, and a side lead
    // only when it cannot follow.
    EngineBlock& b = table.block();
    b.trickLeader = 0;
    b.trickCards[0] = int16_t(ParseCard("HT"));
    EXPECT_TRUE(e().CanAnnounceSau(1));
    b.trickCards[0] = int16_t(ParseCard("CA"));
    EXPECT_TRUE(e().CanAnnounceSau(1));  // no plain clubs: it may trump
    b.trickCards[0] = kNoCard;
    EXPECT_FALSE(e().CanAnnounceSau(1));  // nothing led yet
}

TEST_F(Sow, IsAnnouncedByAComputerSeatsDiamondAceButNotByTheHumansCard) {
    ASSERT_TRUE(e().PlayCardIfHeld(1, kDiamondAce, 33));
    EXPECT_EQ(e().SauSeat(), 1);
    // Now the diamond ace beats the heart ten.
    EXPECT_TRUE(e().CardBeats(kDiamondAce, kHeartTen));

    TestTable human;
    human.rules.sowAllowed = 1;
    human.Deal({kDeal[1], kDeal[0], kDeal[2], kDeal[3]}, kDiamonds, kNormalGame, 0);
    ASSERT_TRUE(human.engine().PlayCardIfHeld(0, kDiamondAce, kHumanReason));
    EXPECT_EQ(human.engine().SauSeat(), -1);
}

TEST_F(Sow, TheHumansAnnouncementIsCheckedLikeAComputerSeats) {
    EXPECT_FALSE(e().RecordSauAnnouncement(0));  // seat 0 holds no diamond ace
    EXPECT_EQ(e().SauSeat(), -1);
    EXPECT_FALSE(e().RecordSupersauAnnouncement(1));  // no super sow before a sow
    EXPECT_TRUE(e().RecordSauAnnouncement(1));
    EXPECT_EQ(e().SauSeat(), 1);
    EXPECT_TRUE(e().RecordSupersauAnnouncement(1));
    EXPECT_EQ(e().SupersauSeat(), 1);
    EXPECT_TRUE(e().CardBeats(kDiamondNine, kDiamondAce));
}

TEST_F(Sow, ASuperSowCardOutsideTheDeckIsRefused) {
    e().SetSauSeat(1);
    for (int16_t card : {0, -1, 33, 40, 255}) {
        table.rules.superSowCard = card;
        EXPECT_EQ(e().SuperSowCard(), kNoCard) << card;
        EXPECT_FALSE(e().CanAnnounceSupersau(1)) << card;
        EXPECT_FALSE(e().RecordSupersauAnnouncement(1)) << card;
    }
    // Even a super sow copied in from outside leaves the order alone.
    e().SetSupersauSeat(1);
    table.rules.superSowCard = 40;
    EXPECT_TRUE(e().CardBeats(kDiamondAce, kDiamondNine));
    EXPECT_EQ(e().HigherCardsOut(0, kDiamondAce), 0);
    EXPECT_TRUE(e().StateIsOk());
}

// With the sow and the super sow announced (both by seat 1) the trumps run
// super sow, diamond aces, heart tens, queens, jacks, then the rest of the
// diamonds. Copies out are those neither seen nor in the asking seat's hand.
// Seat 0 holds DK DT CQ HT HT; seat 1 D9 D9 DA DA DK DT and the rest.
TEST_F(Sow, HigherCardsOutCountTheSuperSowAndTheSowOnce) {
    struct Case {
        int superSow;
        int seat;
        const char* card;
        bool oneSuperSowSeen;
        int expected;
    };
    const Case cases[] = {
        // Super sow D9. Out for seat 0: D9 2, DA 2, HT 0, CQ 1, SQ HQ DQ 2 each,
        // the four jacks 2 each, DT 1, DK 1.
        {kDiamondNine, 0, "D9", false, 0},
        {kDiamondNine, 0, "DA", false, 2},
        {kDiamondNine, 0, "HT", false, 4},
        {kDiamondNine, 0, "CQ", false, 4},
        {kDiamondNine, 0, "DQ", false, 9},    // 4 + CQ 1 + SQ 2 + HQ 2
        {kDiamondNine, 0, "CJ", false, 11},   // 4 + the queens 7
        {kDiamondNine, 0, "DJ", false, 17},   // 11 + CJ SJ HJ
        {kDiamondNine, 0, "DT", false, 19},   // 4 + queens 7 + jacks 8
        {kDiamondNine, 0, "DK", false, 20},   // 19 + the other DT
        {kDiamondNine, 0, "DA", true, 1},     // one D9 has fallen
        {kDiamondNine, 0, "HT", true, 3},
        // Seat 1 holds every super sow and sow: nothing above them is out.
        {kDiamondNine, 1, "DA", false, 0},
        {kDiamondNine, 1, "HT", false, 0},
        {kDiamondNine, 1, "CQ", false, 2},    // seat 0's heart tens
        // Super sow DK: it leaves the diamonds below the jacks; out for seat 0
        // DK 1 (seat 0 holds the other), DA 2.
        {kDiamondKing, 0, "DK", false, 0},
        {kDiamondKing, 0, "DT", false, 18},   // DK 1 + DA 2 + queens 7 + jacks 8
        {kDiamondKing, 0, "D9", false, 19},   // 18 + the other DT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "super sow " << CardName(c.superSow) << ", seat " << c.seat
                                          << ", " << c.card << (c.oneSuperSowSeen ? ", one super sow seen" : ""));
        table.rules.superSowCard = int16_t(c.superSow);
        e().SetSauSeat(1);
        e().SetSupersauSeat(1);
        int16_t& seen = table.block().seenMasks[RankCodeOf(c.superSow)];
        seen = c.oneSuperSowSeen ? AddCopyToMask(0, kDiamonds) : int16_t(0);
        EXPECT_EQ(e().HigherCardsOut(c.seat, ParseCard(c.card)), c.expected);
    }
}

struct MomentCase {
    int trickNumber;
    bool withoutNines;
    int leader;
    const char* trick;  // the cards before seat 1's, from the leader on
    bool announce;
};

class SowMoment : public ::testing::TestWithParam<MomentCase> {};

// A leading seat waits for the late tricks; a following seat announces when
// the trick holds enough points, except fourth with a trump that wins anyway.
TEST_P(SowMoment, DependsOnTheTrickAndItsPoints) {
    const MomentCase& c = GetParam();
    TestTable table;
    table.rules.sowAllowed = 1;
    table.rules.withoutNines = c.withoutNines;
    if (c.withoutNines)
        table.Deal({"HA SA ST CA CK DK CQ HT HT DT", "DA DA DK DT CJ SJ HJ DJ DQ HQ",
                    "HA HK HK SA ST SK SK CQ SQ SQ", "CA CT CT CK DJ HJ SJ CJ DQ HQ"});
    else
        table.Deal(kDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    b.trickNumber = int16_t(c.trickNumber);
    b.trickLeader = int16_t(c.leader);
    int seat = c.leader;
    for (uint8_t card : ParseCards(c.trick)) {
        b.trickCards[seat] = card;
        seat = e.NextSeat(seat);
    }
    ASSERT_EQ(seat, 1);
    b.actingSeat = 1;
    EXPECT_EQ(e.ShouldAnnounceSau(1), c.announce);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SowMoment,
    ::testing::Values(
        // Leading: from trick 10 with nines, from trick 7 without.
        MomentCase{1, false, 1, "", false}, MomentCase{9, false, 1, "", false},
        MomentCase{10, false, 1, "", true}, MomentCase{6, true, 1, "", false},
        MomentCase{7, true, 1, "", true},
        // Third after a trump lead: more than 17 points before trick 7, more than 13 later.
        MomentCase{3, false, 3, "HT DK", false}, MomentCase{3, false, 3, "HT CA", true},
        MomentCase{7, false, 3, "HT DK", true}, MomentCase{7, false, 3, "HT DQ", false},
        // Third after a side lead it may trump: more than 17, later more than 14.
        MomentCase{3, false, 3, "CA CT", true}, MomentCase{3, false, 3, "CA SK", false},
        MomentCase{7, false, 3, "CA SK", true}, MomentCase{7, false, 3, "CT SK", false},
        // Fourth: after a side lead, or holding a trump above the winning one, it waits.
        MomentCase{3, false, 2, "CA CT CK", false}, MomentCase{10, false, 2, "CA CT CK", true},
        MomentCase{3, false, 2, "DK D9 DT", false},
        MomentCase{3, false, 2, "CQ HT DA", true}, MomentCase{3, false, 2, "CQ HT D9", false}));

}  // namespace
