// The shared card-play rules on hands worked out by hand: trump leads and the
// Re signals, taking a trick with the cheapest trump, keeping the extra-point
// cards, contesting a rich trick, smearing, discarding and the ace solo.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Seats 0 and 1 hold the club queens (Re); seat 0 holds both heart tens.
constexpr std::array<std::string_view, 4> kDealA = {
    "HT HT CQ DA DT D9 CA CA SA H9 HK SK",
    "CQ SQ SQ HQ DQ CJ SJ D9 CT CT C9 SA",
    "HQ DQ CJ SJ HJ HJ DJ DA DK CK CK C9",
    "DJ DT DK ST ST SK S9 S9 HA HA HK H9",
};

// Seat 0 holds only spades and clubs, seat 1 the low trumps CJ and DQ among
// hearts and clubs, seats 2 and 3 nothing but trumps.
constexpr std::array<std::string_view, 4> kDealC = {
    "SA SA ST ST SK SK S9 S9 CA CA CT CT",
    "CJ DQ HA HA HK HK H9 H9 CK CK C9 C9",
    "HT CQ SQ HQ DQ CJ SJ HJ DJ DA DT DK",
    "HT CQ SQ HQ SJ HJ DJ DA DT DK D9 D9",
};

// Makes the seat the one to move, with its view of the table and its suit
// records, as the computer player does before it chooses a card.
void ToMove(TestTable& table, int seat) {
    StrategyCore& e = table.engine();
    EngineBlock& b = table.block();
    b.actingSeat = int16_t(seat);
    e.PrepareSeatView(seat);
    e.SummariseSuits(e.Seat(seat), b.trumpSuit, b.gameKind, seat);
}

// The card and reason of the seat's last card, or "--" and 0.
std::pair<std::string, int> LastPlayed(TestTable& table, int seat) {
    const HistoryBlock* history = table.engine().History(seat);
    if (history == nullptr || history->count == 0)
        return {"--", 0};
    return {CardName(history->entries[history->count - 1][0] >> 1), history->entries[history->count - 1][1]};
}

void PlayCards(TestTable& table, int seat, std::initializer_list<const char*> cards) {
    for (const char* card : cards) {
        ASSERT_TRUE(table.Play(seat, card)) << "seat " << seat << " plays " << card;
        seat = table.engine().NextSeat(seat);
    }
}

// Deals the hand to seat 0 and the rest of the deck, in card order, to the others.
void DealWith(TestTable& table, std::string_view hand, int trumpSuit = kDiamonds, GameKind kind = kNormalGame) {
    std::vector<uint8_t> rest;
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        for (int code = suit * 8 + 3; code <= suit * 8 + 8; ++code)
            rest.insert(rest.end(), 2, uint8_t(code));
    for (uint8_t card : ParseCards(hand))
        rest.erase(std::find(rest.begin(), rest.end(), card));
    std::string others[3];
    for (size_t i = 0; i < 3; ++i)
        others[i] = CardNames(std::span(rest).subspan(i * 12, 12));
    table.Deal({hand, others[0], others[1], others[2]}, trumpSuit, kind, 0);
}

// ---- Trump leads and Re signals ----

TEST(TrumpLeads, TheTrumpSuitIsLedFromItsTopAndTheSowIsKept) {
    const struct {
        const char* why;
        std::array<std::string_view, 4> deal;
        bool sow;
        bool flag;
        const char* card;
    } cases[] = {
        {"the fox first", kDealA, false, true, "DA"},
        {"without the flag from the ten", kDealA, false, false, "DT"},
        // Seat 0 holds both diamond aces and may announce the sow with them.
        {"the sow's aces stay",
         {"HT HT CQ DA DA DT CA CA SA H9 HK SK", kDealA[1], "HQ DQ CJ SJ HJ HJ DJ D9 DK CK CK C9", kDealA[3]},
         true, true, "DT"},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.sowAllowed = c.sow;
        table.Deal(c.deal);
        ToMove(table, 0);
        ASSERT_TRUE(table.engine().LeadTrump(0, c.flag)) << c.why;
        EXPECT_EQ(LastPlayed(table, 0), std::make_pair(std::string(c.card), 29)) << c.why;
    }
}

TEST(ReSignals, AClubQueenShowsTheReParty) {
    ScopedRecordingAlerts alerts;
    TestTable table;
    table.Deal(kDealA);
    StrategyCore& e = table.engine();

    // Seat 1's club queen can still be beaten by a heart ten: no signal.
    ToMove(table, 1);
    const std::vector<uint8_t> before = EngineSnapshot(e);
    EXPECT_FALSE(e.SignalReWithTrump(1));
    EXPECT_EQ(EngineSnapshot(e), before);

    // Seat 0 holds both heart tens: its club queen is the top card out.
    ToMove(table, 0);
    ASSERT_TRUE(e.SignalReWithTrump(0));
    EXPECT_EQ(LastPlayed(table, 0), std::make_pair(std::string("CQ"), 34));
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(ReSignals, TheQueenConventionTurnsASpadeQueenIntoTheClubQueen) {
    TestTable table;
    table.Deal(kDealA);
    StrategyCore& e = table.engine();
    const uint8_t* hand = e.Seat(1).hand;
    const int spadeQueen = int(std::find(hand, hand + kHandPlaces, ParseCard("SQ")) - hand);

    int index = spadeQueen, reason = 9;
    e.ApplyQueenConvention(1, index, reason);
    EXPECT_EQ(CardName(hand[index]), "CQ");
    EXPECT_EQ(reason, 34);

    // A club queen shows nothing once the parties are known.
    e.RecordPartyMember(0, true);
    e.RecordPartyMember(1, true);
    ASSERT_TRUE(e.ArePartiesKnown());
    index = spadeQueen;
    reason = 9;
    e.ApplyQueenConvention(1, index, reason);
    EXPECT_EQ(index, spadeQueen);
    EXPECT_EQ(reason, 9);
}

// ---- Taking tricks ----

TEST(TakingTricks, TheCheapestJackOrQueenTakesAndTheExtraPointCardsStay) {
    const struct {
        const char* why;
        std::array<std::string_view, 4> deal;
        int leader;
        const char* led;
        bool clubJackScores;  // caught, and in the last trick
        const char* card;
    } cases[] = {
        // Seat 3 holds DK DT DJ: the trump-suit king and ten are not spent.
        {"the diamond jack, not the king", kDealA, 2, "C9", false, "DJ"},
        // Seat 1 holds CJ and DQ.
        {"the club jack is kept when it scores", kDealC, 0, "SA", true, "DQ"},
        {"the club jack is only a jack", kDealC, 0, "SA", false, "CJ"},
        {"the fox is never considered",
         {kDealC[0], "DA DQ HA HA HK HK H9 H9 CK CK C9 C9", "HT CQ SQ HQ DQ CJ SJ HJ DJ CJ DT DK", kDealC[3]}, 0,
         "SA", false, "DQ"},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.scoresClubJackCaught = c.clubJackScores;
        table.rules.scoresClubJackLastTrick = c.clubJackScores;
        table.Deal(c.deal, kDiamonds, kNormalGame, c.leader);
        ASSERT_TRUE(table.Play(c.leader, c.led)) << c.why;
        const int seat = table.engine().NextSeat(c.leader);
        ToMove(table, seat);
        ASSERT_TRUE(table.engine().TryWinTrickPlain(seat, ParseCard(c.led))) << c.why;
        EXPECT_EQ(LastPlayed(table, seat), std::make_pair(std::string(c.card), 30)) << c.why;
    }
}

TEST(TakingTricks, ARichTrickKeepsItsExtraBitsAndIsContestedWithATen) {
    TestTable table;
    table.Deal(kDealC, kDiamonds, kNormalGame, 1);
    StrategyCore& e = table.engine();
    // Two foxes and a heart ace: the fox bit once, and more than 29 points.
    PlayCards(table, 1, {"HA", "DA", "DA"});
    ToMove(table, 0);
    EXPECT_EQ(e.CurrentTrickExtras(), 1 | 16);

    const struct {
        int stillNeeded;  // after the trick's 17 points
        const char* card;
        int reason;
    } cases[] = {
        {8, "CT", 17},   // the ten before the ace
        {3, "--", 0},    // too little to give points, and no trump to take it
        {20, "--", 0},   // too much to be won here
    };
    for (const auto& c : cases) {
        TestTable contest;
        contest.Deal(kDealC, kDiamonds, kNormalGame, 1);
        PlayCards(contest, 1, {"CK", "HT", "CQ"});
        // Seats 0 and 1 are Kontra and need 120.
        contest.block().cardPoints[0] = int16_t(120 - 17 - c.stillNeeded);
        ToMove(contest, 0);
        ASSERT_EQ(contest.engine().PointsStillNeeded(0) - contest.engine().PointsInTrick(true), c.stillNeeded);
        EXPECT_EQ(contest.engine().ContestTrick(0, kClubs, ParseCard("HT")), c.reason != 0) << c.stillNeeded;
        EXPECT_EQ(LastPlayed(contest, 0), std::make_pair(std::string(c.card), c.reason)) << c.stillNeeded;
    }
}

TEST(TakingTricks, ARuleNamingACardTheSeatMayNotPlayDeclines) {
    TestTable table;
    table.Deal(kDealA, kDiamonds, kNormalGame, 2);
    StrategyCore& e = table.engine();
    ASSERT_TRUE(table.Play(2, "C9"));
    ToMove(table, 3);
    ASSERT_TRUE(e.PlayByRuleChain(3));
    ToMove(table, 0);
    // Seat 0 must follow with a club.
    const std::vector<uint8_t> before = EngineSnapshot(e);
    EXPECT_FALSE(e.PlayHeldCard(0, ParseCard("DA")));
    EXPECT_FALSE(e.LeadTrump(0, true));
    EXPECT_EQ(EngineSnapshot(e), before);
    ASSERT_TRUE(e.PlayByRuleChain(0));
    EXPECT_EQ(LastPlayed(table, 0).first, "CA");
}

TEST(FollowingInTrumps, TheTrialChoiceInsideASuggestionPlaysNothing) {
    TestTable table;
    table.Deal(kDealA, kDiamonds, kNormalGame, 2);
    StrategyCore& e = table.engine();
    // Seat 3 cannot follow the club nine and weighs its trumps with a trial choice.
    ASSERT_TRUE(table.Play(2, "C9"));
    ToMove(table, 3);
    const std::vector<uint8_t> before = EngineSnapshot(e);
    e.BeginCardChoice();
    ASSERT_TRUE(e.ChooseFollowWithSpecials(3, ParseCard("C9")));
    EXPECT_TRUE(e.InProposalMode());
    const int proposed = table.block().trickCards[3];
    EXPECT_TRUE(e.IsTrump(proposed)) << CardName(proposed);
    EXPECT_EQ(CardName(e.Seat(3).hand[e.Live().proposedIndex]), CardName(proposed));
    e.EndCardChoice(3);
    EXPECT_FALSE(e.InProposalMode());
    EXPECT_EQ(EngineSnapshot(e), before);
}

TEST(SeatView, APartnersSignalCardSetsHowManyCardsOutBeatIt) {
    TestTable table;
    table.rules.seatStyle[1] = 17;
    table.Deal(kDealA);
    StrategyCore& e = table.engine();
    e.RecordPartyMember(0, true);
    e.RecordPartyMember(1, true);
    bool confirmed = true;
    EXPECT_EQ(e.PartnerSignalCard(0, confirmed), kNoCard);
    EXPECT_FALSE(confirmed);
    ToMove(table, 1);
    EXPECT_EQ(table.engine().Live().view.partnerSignalDepth, -1);

    // Seat 0 showed its club queen, not yet for certain: both heart tens are
    // out above it for seat 1, and one more for the club queen's twin.
    int16_t* record = table.block().signalRecords[0];
    record[kSignalCard] = int16_t(kClubQueen);
    record[kSignalConfidence] = 75;
    EXPECT_EQ(e.PartnerSignalCard(0, confirmed), kClubQueen);
    EXPECT_FALSE(confirmed);
    ToMove(table, 1);
    EXPECT_EQ(table.engine().Live().view.partnerSignalDepth, 3);

    record[kSignalConfidence] = 100;
    EXPECT_EQ(e.PartnerSignalCard(0, confirmed), kClubQueen);
    EXPECT_TRUE(confirmed);
}

// ---- Smearing and discarding ----

TEST(Smearing, TheTenBesideTheAceGoesWhileTheOtherAceIsOut) {
    TestTable table;
    // Seat 0 holds SA ST; the other spade ace is seat 1's.
    table.Deal({"HT HT CQ DA DT D9 CA CA SA H9 HK ST", kDealA[1], kDealA[2],
                "DJ DT DK ST SK SK S9 S9 HA HA HK H9"});
    ToMove(table, 0);
    ASSERT_TRUE(table.engine().SmearToPartner(0));
    EXPECT_EQ(LastPlayed(table, 0), std::make_pair(std::string("ST"), 37));
}

TEST(Discarding, AShortSuitIsEmptiedButASingleAceIsKept) {
    const struct {
        const char* hand;
        const char* card;
    } cases[] = {
        {"SK CA CA CT C9 HA HA H9 DJ DQ CQ HT", "SK"},
        {"SA CA CT C9 HA HK H9 H9 DJ DQ CQ HT", "--"},
    };
    for (const auto& c : cases) {
        TestTable table;
        DealWith(table, c.hand);
        ToMove(table, 0);
        EXPECT_EQ(table.engine().PlaySingletonSide(0, false), std::string(c.card) != "--") << c.hand;
        EXPECT_EQ(LastPlayed(table, 0).first, c.card) << c.hand;
        if (std::string(c.card) != "--") {
            EXPECT_EQ(LastPlayed(table, 0).second, 11);
        }
    }
}

// ---- What the places a seat played from tell ----

TEST(PositionEstimates, TheSecondAceOfASuitClosesItsGroupAndTheCountsBound) {
    ScopedRecordingAlerts alerts;
    TestTable table;
    table.rules.seatStyle[0] = 17;
    table.Deal(kDealA, kDiamonds, kNormalGame, 3);
    // Seat 3's sorted hand is H9 HK HA HA | S9 S9 SK ST ST | DK DT DJ: it
    // plays its heart aces from places 2 and 3.
    ASSERT_EQ(table.PlayTrick("HA H9 C9 C9"), 3);
    ToMove(table, 3);
    const PlayPositionRecord& rows = table.block().playPositions[3];
    EXPECT_EQ(rows.exactCounts[kHearts], -1);  // the other ace is still out
    EXPECT_EQ(rows.lowerCounts[kHearts], 2);
    ASSERT_EQ(table.PlayTrick("HA HK CT CK"), 3);
    table.block().positionalSwitch = 1;
    ToMove(table, 0);
    EXPECT_EQ(rows.exactCounts[kHearts], 2);
    EXPECT_EQ(rows.lowerCounts[kHearts], 2);
    EXPECT_EQ(rows.upperCounts[kHearts], 2);
    EXPECT_EQ(rows.exactCounts[kSpades], -1);
    EXPECT_EQ(rows.upperCounts[kSpades], 8);
    EXPECT_EQ(rows.upperCounts[kTrumpGroup], 8);
    EXPECT_EQ(table.engine().KnownGroupCount(3, kHearts), 2);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

// ---- The ace solo ----

TEST(AceSolo, TheSoloistCashesItsSingleAceAndAVoidSeatDiscardsCheaply) {
    TestTable table;
    DealWith(table, "SA HA HT HK H9 CA CT CK C9 DA DT D9", kNoTrumpSuit, kAceSolo);
    EngineBlock& b = table.block();
    b.declarer = 0;
    for (int seat = 0; seat < kSeatCount; ++seat)
        table.engine().Seat(seat).party = uint8_t(seat == 0);
    StrategyCore& e = table.engine();
    ToMove(table, 0);
    ASSERT_TRUE(e.PlayAceSoloOpening());
    EXPECT_EQ(LastPlayed(table, 0), std::make_pair(std::string("SA"), 10));

    // Seat 1 holds no spade and gives its low heart.
    ToMove(table, 1);
    ASSERT_TRUE(e.PlayAceSoloOpening());
    EXPECT_EQ(LastPlayed(table, 1), std::make_pair(std::string("H9"), 21));
}

}  // namespace
