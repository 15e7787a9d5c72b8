// What a seat infers from the cards and how it judges a trick: party
// inference, trick-situation tests, card classes, holding estimates and the
// trump-draw plan.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// ---- Party inference ----

TEST(UpdatePartyKnowledge, AClubQueenOrAReMakesTheSeatKnownToEveryone) {
    TestTable table;
    table.Deal(kSampleDeal);  // seats 0 and 2 hold the club queens
    StrategyCore& e = table.engine();
    const EngineBlock& b = table.block();
    ASSERT_TRUE(table.Play(0, "CQ"));
    EXPECT_EQ(b.reList[0], 0);
    EXPECT_EQ(e.Seat(2).partnerBeliefs[0], 100);
    EXPECT_EQ(e.Seat(1).partnerBeliefs[0], -100);
    EXPECT_EQ(e.Seat(3).partnerBeliefs[0], -100);
    EXPECT_FALSE(e.ArePartiesKnown());
    // Seat 2's Re names the second Re seat: the other two are Kontra.
    ASSERT_TRUE(e.RecordAnnouncement(2, kRe));
    EXPECT_EQ(b.reList[1], 2);
    EXPECT_TRUE(e.ArePartiesKnown());
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], 100);
    EXPECT_EQ(e.Seat(0).partnerBeliefs[2], 100);
}

TEST(UpdatePartyKnowledge, TheSecondClubQueenOfOneSeatRevealsASilentSolo) {
    TestTable table;
    table.Deal({"CQ CQ HA SA ST CA CK C9 DA D9 HT HT", "D9 DK DK DT DT DA CJ SJ HJ DJ DQ HQ",
                "HA H9 HK HK SA ST SK SK S9 H9 SQ SQ", "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ"});
    const EngineBlock& b = table.block();
    table.PlayTrick("CQ D9 SQ DJ");
    EXPECT_EQ(b.declarer, kNoSeat);
    table.PlayTrick("CQ DK SQ HJ");
    EXPECT_EQ(b.declarer, 0);
    EXPECT_EQ(KindOf(b.gameKind), kSuitSolo);
    EXPECT_EQ(b.trumpSuit, kDiamonds);
    EXPECT_EQ(b.kontraList[0], 1);
    EXPECT_EQ(b.kontraList[1], 2);
    EXPECT_EQ(b.kontraList[2], 3);
    EXPECT_TRUE(table.engine().StateIsOk());
}

TEST(UpdatePartyKnowledge, PointsThrownOnATrickMakeTheWinnerBelieveInAPartner) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Seat 1 trumps the heart ace; seat 3, last, throws its club ace on the
    // trick: s = 17 (last) + 9 (22 points in the trick).
    table.PlayTrick("HA D9 H9 CA");
    EXPECT_EQ(e.Seat(1).partnerBeliefs[3], 17 + 9 + 45);
    EXPECT_EQ(e.Seat(0).partnerBeliefs[3], -30 - 26);
    EXPECT_EQ(e.Seat(2).partnerBeliefs[3], -30 - 26);
    // Only the first rule that applies moves the beliefs: the trump of seat 1
    // met no known party member, so nothing was inferred about it.
    EXPECT_EQ(e.Seat(0).partnerBeliefs[1], 0);
}

TEST(UpdatePartyKnowledge, ARichTrickTheLastSeatTakesItselfTellsTheOthersItIsNoneOfTheirs) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    // Seat 3, last, trumps over seat 1's diamond ten: 23 points, s = 17 + 9.
    EXPECT_EQ(table.PlayTrick("HA DT H9 DJ"), 3);
    for (int observer = 0; observer < 3; ++observer)
        EXPECT_EQ(e.Seat(observer).partnerBeliefs[3], -30 - 26) << observer;
}

TEST(UpdatePartyKnowledge, AFoxGivenToASeatOfTheViewsPartiesIsReadByItsParty) {
    // Seat 0 leads a heart ten no card can beat and seat 1 gives it the fox.
    // Whether seat 0 counts as a party member is what the last seat view
    // (prepared for Re seat 2) made of it, not whether it showed itself.
    const struct {
        int belief;  // seat 2's in seat 0
        int re;      // seat 2's belief in seat 1 afterwards
        int kontra;  // seat 3's
    } cases[] = {
        {90, -95, -70},  // seat 2's view counts seat 0 in its party
        {0, -45, -45},   // nothing known of seat 0
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.scoresFoxCaught = 1;
        table.Deal(kSampleDeal);
        StrategyCore& e = table.engine();
        ASSERT_TRUE(table.Play(0, "HT"));
        e.Seat(2).partnerBeliefs[0] = int16_t(c.belief);
        table.block().actingSeat = 2;
        e.PrepareSeatView(2);
        ASSERT_FALSE(e.IsPartyKnown(0));
        ASSERT_TRUE(table.Play(1, "DA"));
        EXPECT_EQ(e.Seat(0).partnerBeliefs[1], 75) << c.belief;
        EXPECT_EQ(e.Seat(2).partnerBeliefs[1], c.re) << c.belief;
        EXPECT_EQ(e.Seat(3).partnerBeliefs[1], c.kontra) << c.belief;
    }
}

// Seat 1 holds no heart; seat 2 none either, and no club queen shown.
constexpr std::array<std::string_view, 4> kOvertrumpDeal = {
    "CQ HA HA H9 S9 SK C9 CK D9 DK DT DA",
    "HT HT D9 DJ SA SA ST CA CA CT SJ SQ",
    "CQ DJ DQ DQ SK S9 ST C9 CT CK CJ CJ",
    "H9 HK HK HJ HJ HQ HQ DK DT DA SJ SQ",
};

TEST(UpdatePartyKnowledge, EachRuleMovesTheBeliefsInTheSeatThatPlayed) {
    constexpr int kSkip = 999;
    const struct {
        const char* why;
        bool overtrumpDeal;
        std::function<void(TestTable&)> before;  // the cards before seat b's
        int b;
        const char* card;
        std::array<int, 4> moves;  // of each observer's belief in b
    } cases[] = {
        {"a queen lead by the convention (rule 3)", false,
         [](TestTable& t) {
             for (int seat : {0, 1, 2}) {
                 t.engine().Seat(seat).conventions.Agreed(10) = 1;
                 t.engine().Seat(seat).conventions.Reliability(10) = 5;
             }
             t.engine().Seat(2).styleCode = 16;
             t.block().trickLeader = 2;
         },
         2, "SQ", {60, -60, kSkip, 0}},
        {"a heart ten led (rule 4)", false, [](TestTable&) {}, 0, "HT", {kSkip, 40, -40, 40}},
        {"a heart ten on a club queen (rule 4)", false,
         [](TestTable& t) {
             t.block().trickLeader = 2;
             ASSERT_TRUE(t.Play(2, "CQ"));
             ASSERT_TRUE(t.Play(3, "DJ"));
         },
         0, "HT", {kSkip, 95, -95, 95}},
        {"an overtrump of a known Kontra seat (rule 7)", true,
         [](TestTable& t) {
             t.engine().RecordPartyMember(1, false);
             ASSERT_TRUE(t.Play(0, "HA"));
             ASSERT_TRUE(t.Play(1, "D9"));
         },
         2, "DJ", {35, 0, kSkip, 0}},
        {"the fox led (rule 8)", false, [](TestTable&) {}, 0, "DA", {kSkip, -20, 20, -20}},
        {"a small heart after a heart ace given away (rule 9)", false,
         [](TestTable& t) {
             // Trick 1: seat 2 gave its heart ace to seat 1's trump.
             EngineBlock& b = t.block();
             b.tricks[0] = {{int16_t(ParseCard("HA")), int16_t(ParseCard("DK")), int16_t(ParseCard("HA")),
                             int16_t(ParseCard("S9"))},
                            0, 1};
             b.trickNumber = 2;
             ASSERT_TRUE(t.Play(0, "H9"));
             ASSERT_TRUE(t.Play(1, "DT"));
         },
         2, "HK", {-45, 75, kSkip, -45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestTable table;
        table.Deal(c.overtrumpDeal ? kOvertrumpDeal : kSampleDeal);
        c.before(table);
        std::array<int, 4> was{};
        for (int observer = 0; observer < kSeatCount; ++observer)
            was[size_t(observer)] = table.engine().Seat(observer).partnerBeliefs[c.b];
        ASSERT_TRUE(table.Play(c.b, c.card));
        for (int observer = 0; observer < kSeatCount; ++observer) {
            if (c.moves[size_t(observer)] != kSkip) {
                EXPECT_EQ(table.engine().Seat(observer).partnerBeliefs[c.b] - was[size_t(observer)],
                          c.moves[size_t(observer)])
                    << observer;
            }
        }
    }
}

TEST(PointsStillNeeded, ANinetyOfTheOwnPartyRaisesTheTargetAndNeverGoesBelowZero) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    ASSERT_TRUE(table.Play(0, "CQ"));
    ASSERT_TRUE(e.RecordAnnouncement(2, kRe));
    e.PrepareSeatView(0);
    EXPECT_EQ(e.PointsStillNeeded(0), 121);
    EXPECT_EQ(e.PointsStillNeeded(1), 120);
    ASSERT_TRUE(e.RecordAnnouncement(2, kNo90));
    e.PrepareSeatView(0);
    // The Re party promised the others under 90: it needs 151 itself.
    EXPECT_EQ(e.PointsStillNeeded(0), 151);
    EXPECT_EQ(e.PointsStillNeeded(1), 90);
    b.cardPoints[1] = 200;
    EXPECT_EQ(e.PointsStillNeeded(1), 0);
}

// ---- Trick-situation tests ----

// Parties known: Re 0 and 2, Kontra 1 and 3.
void KnownParties(TestTable& table) {
    table.Deal(kSampleDeal);
    table.engine().RecordPartyMember(0, true);
    table.engine().RecordPartyMember(2, true);
}

void SetTrick(TestTable& table, int leader, std::array<const char*, 4> cards, int actingSeat) {
    EngineBlock& b = table.block();
    b.trickLeader = int16_t(leader);
    for (int seat = 0; seat < kSeatCount; ++seat)
        b.trickCards[seat] = int16_t(cards[size_t(seat)] == nullptr ? 0 : ParseCard(cards[size_t(seat)]));
    b.actingSeat = int16_t(actingSeat);
    table.engine().PrepareSeatView(actingSeat);
}

TEST(TrickSituation, TheFirstOfTwoEqualCardsWinsForThePartnerWhoPlayedIt) {
    const struct {
        const char* why;
        std::array<const char*, 4> cards;  // by seat; seat 1 plays fourth after seat 2 led
        bool partnerWinning;
    } cases[] = {
        {"the partner played the first diamond queen", {"DQ", nullptr, "D9", "DQ"}, true},
        {"the partner played the second diamond queen", {"D9", nullptr, "DQ", "DQ"}, false},
    };
    for (const auto& c : cases) {
        TestTable table;
        KnownParties(table);
        SetTrick(table, 2, c.cards, 1);
        StrategyCore& e = table.engine();
        // Seat 3 is seat 1's partner; the seat order is 2, 3, 0, 1.
        EXPECT_EQ(e.PartnerCardWinning(), c.partnerWinning) << c.why;
        EXPECT_FALSE(e.MayWinTrick(ParseCard("DK"))) << "the last seat never may";
        EXPECT_FALSE(e.PartnerWillWinTrick(ParseCard("DQ"), false)) << "nobody plays after it";
        EXPECT_FALSE(e.OpponentPlaysAfter());
    }
    TestTable leader;
    KnownParties(leader);
    SetTrick(leader, 1, {nullptr, nullptr, nullptr, nullptr}, 1);
    EXPECT_TRUE(leader.engine().MayWinTrick(ParseCard("D9")));
    EXPECT_FALSE(leader.engine().PartnerWillWinTrick(kNoCard, false));
    EXPECT_TRUE(leader.engine().TrumpChoiceIsSafe(1, kTrumpGroup, 0, 3));  // always in the first tricks
}

TEST(TrickSituation, TheSeatsBehindHoldASideSuitOnlyWhileNoOpponentIsLikelyVoid) {
    TestTable table;
    KnownParties(table);
    StrategyCore& e = table.engine();
    SetTrick(table, 0, {"SA", nullptr, nullptr, nullptr}, 1);
    // Seat 1 is second: seat 2 (an opponent) and seat 3 play after it; of the
    // eight spades the ace is down and seat 1 holds none: seven are out.
    EXPECT_TRUE(e.SeatsBehindHoldGroup(kSpades));
    e.SetHoldingMark(2, 15, kSpades);
    EXPECT_FALSE(e.SeatsBehindHoldGroup(kSpades));
    EXPECT_TRUE(e.OpponentPlaysAfter());
}

TEST(TrickSituation, TopCardsStandOnlyWithNothingHigherOut) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 0;  // seat 0 leads: HA H9, SA ST, CA CK C9, trumps D9 DA CQ HT HT
    EXPECT_TRUE(e.TopCardOfGroupWins(kClubs));
    EXPECT_TRUE(e.TopCardOfGroupWins(kTrumpGroup));  // it holds both heart tens
    // Above the spade nine its lowest beater is the ten, and the other spade
    // ace is out; above the ten the ace stands.
    EXPECT_FALSE(e.HoldsTopCardAbove(kSpades, ParseCard("S9")));
    EXPECT_TRUE(e.HoldsTopCardAbove(kSpades, ParseCard("ST")));
    EXPECT_FALSE(e.HasEnoughTrumps());
    table.block().actingSeat = 1;  // twelve trumps
    EXPECT_TRUE(e.HasEnoughTrumps());
    EXPECT_FALSE(e.GroupChangedInHistory(0));
    table.PlayTrick("HA D9 H9 S9");
    EXPECT_TRUE(e.GroupChangedInHistory(0));
}

TEST(CardClass, ClassesFollowTheGameAndTheSow) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    ScopedRecordingAlerts alerts;
    const struct {
        const char* card;
        int normal;
    } normalGame[] = {{"HT", 3}, {"CQ", 3}, {"DQ", 2}, {"SJ", 2}, {"CJ", 2}, {"HJ", 1}, {"DA", 1}, {"SA", 1}};
    for (const auto& c : normalGame)
        EXPECT_EQ(e.CardClass(ParseCard(c.card)), c.normal) << c.card;
    e.SetSauSeat(1);
    EXPECT_EQ(e.CardClass(kDiamondAce), 3);
    table.block().gameKind = kQueensJacksKingsSolo;
    EXPECT_EQ(e.CardClassForKind(ParseCard("SQ")), 3);
    EXPECT_EQ(e.CardClassForKind(ParseCard("SJ")), 2);
    EXPECT_EQ(e.CardClassForKind(ParseCard("SK")), 1);
    // A side ace of this solo is of no class, and no programming slip.
    EXPECT_EQ(e.CardClassForKind(ParseCard("SA")), 0);
    EXPECT_EQ(alerts.sink.beeps, 0);
}

TEST(CountTrumpsAbove, CountsTheSeatsTrumpsTheCardDoesNotBeat) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EXPECT_EQ(e.CountTrumpsAbove(0, ParseCard("SA")), -1);
    // Seat 0's trumps: D9 DA CQ HT HT.
    EXPECT_EQ(e.CountTrumpsAbove(0, ParseCard("DK")), 4);
    EXPECT_EQ(e.CountTrumpsAbove(0, ParseCard("SQ")), 3);
    EXPECT_EQ(e.CountTrumpsAbove(0, ParseCard("HT")), 0);
}

TEST(SuitRunChance, NoStandingCardNeverRunsAndEnoughOfThemAlwaysDo) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    b.actingSeat = 0;
    SeatRecord& seat0 = e.Seat(0);
    seat0.suitRecords[kClubs][kStanding] = 0;
    EXPECT_EQ(e.SuitRunChance(kClubs), 0.0f);
    // Clubs: eight in the deck, seat 0 holds three; five are out.
    seat0.suitRecords[kClubs][kStanding] = 5;
    EXPECT_EQ(e.SuitRunChance(kClubs), 100.0f);
    // One other seat may hold clubs: only a suit that stands whole runs.
    seat0.suitRecords[kClubs][kStanding] = 2;
    e.SetHoldingMark(1, 100, kClubs);
    e.SetHoldingMark(2, 100, kClubs);
    EXPECT_EQ(e.SuitRunChance(kClubs), 0.0f);
    seat0.suitRecords[kClubs][kStanding] = 3;
    EXPECT_EQ(e.SuitRunChance(kClubs), 100.0f);
}

TEST(HoldingEstimates, AbsentGroupsAndUnknownPartiesCountNothing) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 1;
    e.PrepareSeatView(1);
    EXPECT_EQ(e.CountTopCards(1, kHearts), 0);  // seat 1 holds only trumps
    EXPECT_FALSE(e.PlanTrumpPlay(true, kHearts));
    int holders = 0;
    bool anyOpponent = false;
    EXPECT_FALSE(e.CountHoldersOfGroup(holders, anyOpponent, kClubs));
    EXPECT_EQ(holders, -1);
    EXPECT_TRUE(anyOpponent);
}

TEST(EstimateGroupCount, BoundsFollowTheSplitChancesAndFewCardsOutNeedNoTable) {
    ScopedRecordingAlerts alerts;
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.block().actingSeat = 0;  // style 7; five clubs are out
    // Three seats may hold them: one each is impossible (0 %), so at least 1;
    // at most 2 each in 41.60 %, not above 70: at most 3.
    EXPECT_EQ(e.EstimateGroupCountLow(1, kClubs), 1);
    EXPECT_EQ(e.EstimateGroupCountHigh(1, kClubs), 3);
    e.SetHoldingMark(1, 100, kClubs);
    e.SetHoldingMark(2, 100, kClubs);
    EXPECT_EQ(e.EstimateGroupCountLow(3, kClubs), 5);  // the only seat left holds them all
    EXPECT_EQ(e.EstimateGroupCountHigh(3, kClubs), 5);
    EXPECT_EQ(e.EstimateGroupCountHigh(1, kClubs), 0);

    // Two hearts out among three seats that may hold them: no split table is
    // asked for "none each"; at most one each (68.57 %) is below the Cautious
    // seat's 70, so at most two.
    TestTable hearts;
    hearts.rules.withoutNines = 1;
    hearts.Deal({"HA SA SK CA CK DA DK CQ HJ DQ", "HA ST SK CT CK DA DK SQ SJ DJ",
                 "HK SA ST CA CT DT DT HQ CJ HT", "HK CQ SQ HQ HT CJ SJ HJ DJ DQ"});
    ASSERT_TRUE(hearts.Play(0, "HA"));
    ASSERT_TRUE(hearts.Play(1, "HA"));
    hearts.block().actingSeat = 1;
    EXPECT_EQ(hearts.engine().EstimateGroupCountLow(2, kHearts), 0);
    EXPECT_EQ(hearts.engine().EstimateGroupCountHigh(2, kHearts), 2);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(PartnerWillWinTrick, ThirdHandTrustsAPartnerVoidInTheSuitWhileItMayStillTrump) {
    for (int trumpMark : {0, 60}) {
        TestTable table;
        table.Deal(kSampleDeal);
        StrategyCore& e = table.engine();
        // Re: seats 0 and 1 (seat 1 plays after seat 0); seat 1 holds only trumps.
        e.Seat(1).party = 1;
        e.Seat(2).party = 0;
        e.RecordPartyMember(0, true);
        e.RecordPartyMember(1, true);
        e.SetHoldingMark(1, 100, kSpades);
        e.SetHoldingMark(1, trumpMark, kTrumpGroup);
        table.block().trickLeader = table.block().actingSeat = 2;
        ASSERT_TRUE(table.Play(2, "SA"));
        ASSERT_TRUE(table.Play(3, "S9"));
        e.PrepareSeatView(0);
        EXPECT_EQ(e.PartnerWillWinTrick(ParseCard("SA"), false), e.MayStillTrump(1)) << trumpMark;
        EXPECT_EQ(bool(e.Live().view.partnerExpectedToWin), trumpMark == 0) << trumpMark;
    }
}

TEST(PartnerWillWinTrick, SecondHandWithThePartnerLastTrustsItByStyleLevelInAMarriage) {
    // Seat 1 leads the spade ace; Re seat 2 plays second and its partner,
    // seat 0, plays last. Seat 0 is void in spades and holds trumps, but no
    // trump above the diamond queen, while seat 3 may hold the heart ten: it
    // comes down to the style level, the marriage and seat 2's party.
    const struct {
        int style;
        GameKind kind;
        bool expected;
    } cases[] = {
        {7, kMarriage, true},   // Normal
        {8, kMarriage, true},   // Cautious
        {9, kMarriage, false},  // Very Cautious
        {7, kNormalGame, false},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[2] = int16_t(c.style);
        KnownParties(table);
        EngineBlock& b = table.block();
        b.gameKind = c.kind;
        table.engine().SetHoldingMark(0, 100, kSpades);
        b.holdingMarks[0].ceilingCards[kTrumpGroup] = int16_t(kDiamondQueen);
        SetTrick(table, 1, {nullptr, "SA", nullptr, nullptr}, 2);
        EXPECT_EQ(table.engine().PartnerWillWinTrick(ParseCard("SA"), false), c.expected)
            << "style " << c.style << ", kind " << c.kind;
    }
}

TEST(LoserCount, CountsTheHighTrumpsAndAcesTheHandLacks) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EXPECT_EQ(e.LoserCount(0, false), 1000.0f);  // five trumps
    TestTable strong;
    strong.Deal({"HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ", "SJ SJ HJ HJ DJ H9 H9 HK HK HA HA S9",
                 "DJ DA DA DT DT S9 SK SK ST ST SA SA", "DK DK D9 D9 C9 C9 CK CK CT CT CA CA"});
    EXPECT_EQ(strong.engine().LoserCount(0, false), 0.0f);
    // Eleven trumps for Kontra: one heart ten missing (1), a club without its
    // ace (1), both club queens elsewhere (2 x 0.5); both spade queens held.
    TestTable kontra;
    kontra.Deal({"CQ CQ CJ CJ DJ DJ DA DA HA HA SA SA", "HT DT DT DK DK D9 D9 H9 H9 HK HK S9",
                 "HT SQ SQ HQ HQ DQ DQ SJ SJ HJ HJ C9", "S9 SK SK ST ST C9 CK CK CT CT CA CA"});
    EXPECT_EQ(kontra.engine().LoserCount(2, false), 3.0f);
}

// ---- Trump-draw planning ----

// Seat 0: twelve trumps; fourteen are out with the other seats.
constexpr std::array<std::string_view, 4> kTrumpHandDeal = {
    "HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ",
    "SJ SJ HJ HJ DJ H9 H9 HK HK HA HA S9",
    "DJ DA DA DT DT S9 SK SK ST ST SA SA",
    "DK DK D9 D9 C9 C9 CK CK CT CT CA CA",
};

TEST(PlanSuitDrawRounds, AStrongHandCountsItsTopTrumpsAsSureUntilAHigherOneIsOut) {
    // Fourteen trumps among three hands: no hand holds more than 6 in 72.33 %
    // of the deals, more than 7 in 93.94 %. A Mechanical seat (threshold 70)
    // needs 6 rounds, a Normal one (75) 7.
    const struct {
        const char* hand;
        int style;
        int sure, tricks, own, rounds;
    } cases[] = {
        {"HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ", 6, 6, 12, 12, 6},
        {"HT HT CQ CQ SQ SQ HQ HQ DQ DQ CJ CJ", 7, 8, 12, 12, 7},
        // Without the club queens nothing below them is sure: two heart tens
        // stand; of the rest the draw finds 6 tricks and 12 - 7 beyond it.
        {"HT HT SQ SQ HQ HQ DQ DQ CJ CJ SJ SJ", 7, 2, 11, 12, 7},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.seatStyle[0] = int16_t(c.style);
        std::array<std::string_view, 4> deal = kTrumpHandDeal;
        deal[0] = c.hand;
        if (std::string_view(c.hand).find("CQ") == std::string_view::npos)
            deal[1] = "CQ CQ HJ HJ DJ H9 H9 HK HK HA HA S9";  // the club queens for the spade jacks
        table.Deal(deal);
        int sure = 0, tricks = 0, own = 0, rounds = 0;
        table.engine().PlanSuitDrawRounds(0, sure, tricks, own, rounds);
        EXPECT_EQ(sure, c.sure) << c.hand << " style " << c.style;
        EXPECT_EQ(tricks, c.tricks) << c.hand << " style " << c.style;
        EXPECT_EQ(own, c.own) << c.hand;
        EXPECT_EQ(rounds, c.rounds) << c.hand << " style " << c.style;
    }
}

TEST(PlanSuitDrawRounds, ASeatWithEveryTrumpLeftHasThemAllSure) {
    TestTable table;
    table.Deal({"CJ CJ SJ SJ HJ HJ DJ DJ HA SA CA DA", "HT HT CQ CQ SQ SQ HQ HQ DQ DQ HA SA",
                "D9 D9 DK DK DT DT H9 H9 HK HK S9 S9", "SK SK ST ST C9 C9 CK CK CT CT CA DA"},
               kNoTrumpSuit, kJacksSolo);
    int sure = 0, tricks = 0, own = 0, rounds = 0;
    table.engine().PlanSuitDrawRounds(0, sure, tricks, own, rounds);
    EXPECT_EQ(own, 8);
    EXPECT_EQ(sure, 8);
    EXPECT_EQ(tricks, 8);
    EXPECT_EQ(rounds, 0);
    // Jacks count 2 each: the trumps out and expected tricks bring (8 + 0) x 2.
    EXPECT_EQ(table.engine().EstimateTrumpRounds(tricks, own, rounds, 0), 16);
}

TEST(EstimateTrumpRounds, AStrongNormalGameHandExpectsTheTrumpSuitsRichCardsAndItsHeartTens) {
    TestTable table;
    table.Deal(kTrumpHandDeal);
    // Twelve trump tricks, fourteen out, seven rounds: 2 x 14, and 40 for the
    // diamond tens and aces none of which has fallen, and the two heart tens.
    EXPECT_EQ(table.engine().EstimateTrumpRounds(12, 12, 7, 0), 28 + 40 + 2);
}

}  // namespace
