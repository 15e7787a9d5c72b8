// Parties and partner beliefs.

#include <gtest/gtest.h>

#include <array>

#include "engine/testing/table_fixture.h"

namespace {

std::vector<int> Beliefs(StrategyCore& e, int seat) {
    const int16_t* beliefs = e.Seat(seat).partnerBeliefs;
    return {beliefs[0], beliefs[1], beliefs[2], beliefs[3]};
}

// Each club queen that falls names a Re seat, as the party inference does for
// every card; the second one settles both parties.
TEST(Parties, TwoClubQueensSeenCompleteBothLists) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const int leader = table.block().trickLeader;
    int seat = leader;
    bool settled = false;
    for (const char* card : {"CQ", "DQ", "CQ", "DJ"}) {
        ASSERT_TRUE(table.Play(seat, card));
        if (ParseCard(card) == kClubQueen)
            settled = e.RecordPartyMember(seat, true);
        seat = e.NextSeat(seat);
    }
    EXPECT_TRUE(settled);
    EXPECT_EQ(table.block().reList[0], 0);
    EXPECT_EQ(table.block().reList[1], 2);
    EXPECT_EQ(table.block().kontraList[0], 1);
    EXPECT_EQ(table.block().kontraList[1], 3);
    EXPECT_TRUE(e.ArePartiesKnown());
    EXPECT_EQ(Beliefs(e, 0), (std::vector<int>{100, -100, 100, -100}));
    EXPECT_EQ(Beliefs(e, 1), (std::vector<int>{-100, 100, -100, 100}));
    EXPECT_EQ(Beliefs(e, 2), (std::vector<int>{100, -100, 100, -100}));
    EXPECT_EQ(Beliefs(e, 3), (std::vector<int>{-100, 100, -100, 100}));
    // Settled parties stay as they are.
    EXPECT_TRUE(e.RecordPartyMember(1, true));
    EXPECT_EQ(table.block().reList[1], 2);
    EXPECT_TRUE(e.IsPartyKnown(3));
    int16_t partners[2];
    e.PartnersOfSeat(partners, 1);
    EXPECT_EQ(partners[0], 3);
    EXPECT_EQ(partners[1], -1);
    int16_t opponents[3];
    e.OpponentsOfSeat(opponents, 1);
    EXPECT_EQ((std::vector<int16_t>(opponents, opponents + 3)), (std::vector<int16_t>{0, 2, -1}));
    e.OpponentsOfSeat(opponents, 2);
    EXPECT_EQ((std::vector<int16_t>(opponents, opponents + 3)), (std::vector<int16_t>{1, 3, -1}));
}

TEST(Parties, ARecordedAnnouncementNamesTheParty) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    ASSERT_TRUE(e.RecordAnnouncement(2, kRe));
    EXPECT_FALSE(e.ArePartiesKnown());
    EXPECT_EQ(e.PartnerAnnouncementLevel(0), kRe);
    EXPECT_EQ(e.PartnerAnnouncementLevel(1), kNoAnnouncement);
    ASSERT_TRUE(e.RecordAnnouncement(1, kContra));
    ASSERT_TRUE(e.RecordPartyMember(0, true));
    EXPECT_EQ(table.block().reList[0], 2);
    EXPECT_EQ(table.block().reList[1], 0);
    EXPECT_EQ(table.block().kontraList[0], 1);
    EXPECT_EQ(table.block().kontraList[1], 3);
    EXPECT_EQ(Beliefs(e, 3), (std::vector<int>{-100, 100, -100, 100}));
}

TEST(PartnerBeliefs, StayWithinNinetyFiveUntilCertain) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    e.Seat(1).partnerBeliefs[2] = 90;
    e.AdjustPartnerBelief(1, 2, 10);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[2], 95);
    e.AdjustPartnerBelief(1, 2, -300);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[2], -95);
    e.AdjustPartnerBelief(1, 1, -50);  // a seat is certainly its own partner
    EXPECT_EQ(e.Seat(1).partnerBeliefs[1], 100);
    // Setting moves toward the value, or a step past a belief already beyond it.
    e.SetPartnerBelief(1, 3, 40);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], 40);
    e.SetPartnerBelief(1, 3, 20);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], 50);
    e.SetPartnerBelief(1, 3, -30);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], -30);
    e.SetPartnerBelief(1, 3, -10);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], -40);
    e.SetPartnerBelief(1, 0, -100);
    e.SetPartnerBelief(1, 0, 100);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[0], -100);
}

struct CompletionCase {
    int style;
    int trickNumber;
    int belief;  // of the acting seat, a Re seat, in seat 3
    bool joins;
};

class CompletePartyList : public ::testing::TestWithParam<CompletionCase> {};

// The acting seat adds a seat to its own party when its belief is above the
// threshold of its level; from family 1 on the threshold falls 2.5 per trick.
TEST_P(CompletePartyList, AddsASeatBelievedToBeAPartner) {
    const CompletionCase& c = GetParam();
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 0;
    table.block().trickNumber = int16_t(c.trickNumber);
    e.Seat(0).styleCode = int16_t(c.style);
    e.Seat(0).partnerBeliefs[3] = int16_t(c.belief);
    int16_t list[3];
    e.PartyList(true, list);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[1], c.joins ? 3 : -1);
    EXPECT_EQ(e.Live().partyListGuard, 0);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CompletePartyList,
                         ::testing::Values(CompletionCase{4, 1, 79, true},
                                           CompletionCase{4, 1, 78, false},
                                           CompletionCase{1, 6, 61, true},
                                           CompletionCase{1, 6, 60, false},
                                           CompletionCase{7, 6, 50, true},
                                           CompletionCase{7, 6, 49, false},
                                           CompletionCase{9, 5, 67, true},
                                           CompletionCase{9, 5, 66, false}));

TEST(PartyCompletion, TwoKnownOpponentsLeaveTheRestAsPartners) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 2;
    table.block().kontraList[0] = 1;
    table.block().kontraList[1] = 3;
    int16_t partners[2];
    e.OtherPartyMembers(partners);
    EXPECT_EQ(partners[0], 0);
    EXPECT_EQ(partners[1], -1);
    int16_t opponents[3];
    EXPECT_EQ(e.Opponents(opponents), 2);
    EXPECT_EQ(opponents[0], 1);
    EXPECT_EQ(opponents[1], 3);
    table.block().cardPoints[0] = 30;
    table.block().cardPoints[2] = 12;
    table.block().cardPoints[1] = 50;
    EXPECT_EQ(e.PartyPoints(2), 42);
    EXPECT_EQ(e.PartyPoints(3), 50);
}

// With two members known, a seat believed in more strongly replaces the
// first member scored lower (a known member scores 100, a believed one its
// belief), or else the first scored equal. The acting seat 0 (Re, style 1:
// beliefs above 60 qualify) starts its own empty list with itself.
TEST(PartyCompletion, AStrongerBeliefReplacesTheWeakerMember) {
    struct Case {
        std::array<int16_t, 3> beliefs;  // of seat 0 in seats 1, 2 and 3
        std::array<int16_t, 2> list;
    };
    const Case cases[] = {
        {{70, 80, 75}, {0, 2}},  // 1 joins (70); 2 replaces it (80); 3 (75) is below both
        {{80, 70, 80}, {0, 3}},  // 1 joins (80); 2 does not qualify over it; 3 replaces the equal 80
        {{61, 60, 90}, {0, 3}},  // 60 is not above the threshold
        {{50, 50, 50}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.beliefs[0] << " " << c.beliefs[1] << " " << c.beliefs[2]);
        TestTable table;
        table.Deal(kSampleDeal);
        StrategyCore& e = table.engine();
        table.block().actingSeat = 0;
        e.Seat(0).styleCode = 1;
        std::copy(c.beliefs.begin(), c.beliefs.end(), e.Seat(0).partnerBeliefs + 1);
        int16_t list[3];
        e.PartyList(true, list);
        EXPECT_EQ(list[0], c.list[0]);
        EXPECT_EQ(list[1], c.list[1]);
        EXPECT_EQ(e.Live().partyListGuard, 0);
    }
}

// A list the acting seat does not belong to is completed from the other
// party's: once that has two members, the two seats outside it are this
// list's. kSampleDeal: seats 0 and 2 Re, 1 and 3 Kontra; style 1.
TEST(PartyCompletion, TheOtherPartysTwoMembersLeaveTheRestToThisList) {
    struct Case {
        const char* why;
        int acting;
        bool re;            // the list asked for
        int16_t known;      // its first place
        std::array<int16_t, 4> beliefs;  // of the acting seat
        std::array<int16_t, 3> list;
    };
    const Case cases[] = {
        // Seat 1's Kontra list: itself and seat 3 (90); the Re list keeps 2
        // and gains the other seat outside, 0.
        {"one known, the other party complete", 1, true, 2, {0, 100, 0, 90}, {2, 0, -1}},
        // Seat 1's Kontra list stays at itself alone; seat 1 believes in
        // nobody for Re: the Re list keeps its one known member.
        {"one known, the other party incomplete", 1, true, 2, {0, 100, 0, 0}, {2, -1, -1}},
        // As before, but seat 1 is sure seat 0 is no partner: its belief,
        // negated for the other party, names seat 0 as Re.
        {"one known, a belief fills in", 1, true, 2, {-80, 100, 0, 0}, {2, 0, -1}},
        // Nobody known, none believed in: the other party's 1 and 3 leave 0 and 2.
        {"none known", 1, true, -1, {0, 100, 0, 90}, {0, 2, -1}},
        // Seat 0 asks for Kontra knowing seat 3: its own party is 0 and 2 (90).
        {"the Kontra list of a Re seat", 0, false, 3, {100, 0, 90, 0}, {3, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(kSampleDeal);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        b.actingSeat = int16_t(c.acting);
        e.Seat(c.acting).styleCode = 1;
        std::copy(c.beliefs.begin(), c.beliefs.end(), e.Seat(c.acting).partnerBeliefs);
        (c.re ? b.reList : b.kontraList)[0] = c.known;
        int16_t list[3];
        e.PartyList(c.re, list);
        EXPECT_EQ(list[0], c.list[0]);
        EXPECT_EQ(list[1], c.list[1]);
        EXPECT_EQ(list[2], c.list[2]);
        EXPECT_EQ(e.Live().partyListGuard, 0);
    }
}

TEST(PartyCompletion, LeavesEveryListOfASoloAlone) {
    TestTable table;
    table.Deal(kSampleDeal, kClubs, kSuitSolo);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 0;
    e.Seat(0).partnerBeliefs[3] = 95;
    int16_t list[3];
    e.PartyList(true, list);
    EXPECT_EQ(list[0], -1);
    EXPECT_EQ(list[1], -1);
    e.PartyList(false, list);
    EXPECT_EQ(list[0], -1);
    EXPECT_TRUE(e.ArePartiesKnown());
}

TEST(PartyCompletion, ASilentKontraQueryNamesAKontraSeatForThoseWhoPlayIt) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 1;
    table.block().signals.kontra = 3;
    table.block().signals.signallingSeat = 3;
    e.Seat(1).conventions.Agreed(5) = 1;
    e.Seat(1).conventions.Reliability(5) = 5;
    int16_t list[3];
    e.PartyList(false, list);
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 1);
    e.Seat(1).conventions.Reliability(5) = 2;
    e.PartyList(false, list);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], -1);
}

}  // namespace
