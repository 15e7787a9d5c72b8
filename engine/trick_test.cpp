// Tricks: legality, winners, PlayCard, proposals and the history.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/testing/table_fixture.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// A normal game in which every seat holds clubs queen or not as dealt; the
// seats' hands are chosen so that the twelve tricks below are all legal.
void SetHand(StrategyCore& e, int seat, std::string_view cards) {
    SeatRecord& record = e.Seat(seat);
    std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
    const std::vector<uint8_t> parsed = ParseCards(cards);
    std::copy(parsed.begin(), parsed.end(), record.hand);
    e.CountRankMasks(record);
    e.EvaluateHandRecord(record, e.HandCapacity(), e.Block().trumpSuit, e.Block().gameKind);
}

// The whole deal, trick by trick: the cards from the leader on, and the winner.
// Trick 1 shows that the second of two equal cards (club queens) loses to the first.
TEST(ScriptedDeal, PlaysTwelveLegalTricksToTheRightWinnersAnd240Points) {
    struct Trick {
        const char* cards;
        int winner;
        int points;
    } tricks[] = {
        {"CQ DQ CQ DJ", 0, 11}, {"HT HQ SQ HQ", 0, 19}, {"HT CJ SQ CJ", 0, 17},
        {"SA D9 S9 S9", 1, 11}, {"SJ HK SJ D9", 1, 8},  {"DA HK HJ DA", 3, 28},
        {"CA C9 DK SK", 1, 19}, {"DT H9 DQ HA", 3, 24}, {"CT CA DJ SK", 1, 27},
        {"HJ ST CT H9", 1, 22}, {"DK SA CK ST", 1, 29}, {"DT HA C9 CK", 1, 25},
    };
    TestTable table;
    ScopedRecordingAlerts alerts;
    table.Deal(kSampleDeal);
    int total = 0;
    for (const Trick& trick : tricks) {
        const int before = table.block().trickNumber;
        const int leader = table.block().trickLeader;
        const int pointsBefore = table.block().cardPoints[trick.winner];
        EXPECT_EQ(table.PlayTrick(trick.cards), trick.winner) << "trick " << before;
        EXPECT_EQ(table.block().cardPoints[trick.winner] - pointsBefore, trick.points) << "trick " << before;
        EXPECT_EQ(table.block().tricks[before - 1].leader, leader);
        total += trick.points;
        EXPECT_TRUE(table.engine().StateIsOk()) << "after trick " << before;
    }
    EXPECT_EQ(total, 240);
    EXPECT_EQ(table.engine().TotalPoints(), 240);
    EXPECT_EQ(table.block().cardPoints[0], 47);
    EXPECT_EQ(table.block().cardPoints[1], 141);
    EXPECT_EQ(table.block().cardPoints[2], 0);
    EXPECT_EQ(table.block().cardPoints[3], 52);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_EQ(table.Held(seat), 0);
        EXPECT_EQ(table.engine().History(seat)->count, 12);
    }
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(ScriptedDeal, RefusesACardThatDoesNotFollowSuit) {
    TestTable table;
    table.Deal(kSampleDeal);
    for (const char* trick : {"CQ DQ CQ DJ", "HT HQ SQ HQ", "HT CJ SQ CJ", "SA D9 S9 S9",
                              "SJ HK SJ D9", "DA HK HJ DA"})
        table.PlayTrick(trick);
    ASSERT_EQ(table.block().trickLeader, 3);
    ASSERT_TRUE(table.Play(3, "CA"));
    // Seat 0 keeps H9 HA ST C9 CK CA: to the club ace only its clubs may go.
    ASSERT_EQ(table.Hand(0), "H9 HA ST C9 CK CA");
    std::vector<uint8_t> legal;
    for (uint8_t card : ParseCards(table.Hand(0)))
        if (table.engine().CanPlayCard(0, card))
            legal.push_back(card);
    EXPECT_EQ(CardNames(legal), "C9 CK CA");
    EXPECT_TRUE(table.Play(0, "C9"));
}

struct LegalityCase {
    GameKind kind;
    int trumpSuit;
    const char* lead;   // seat 0's card; empty when seat 1 leads
    const char* hand;   // seat 1's hand
    const char* card;
    bool legal;
};

class CanPlayCard : public ::testing::TestWithParam<LegalityCase> {};

TEST_P(CanPlayCard, FollowsTheLedGroup) {
    const LegalityCase& c = GetParam();
    TestTable table;
    StrategyCore& e = table.engine();
    table.block().gameKind = c.kind;
    table.block().trumpSuit = c.trumpSuit;
    SetHand(e, 1, c.hand);
    if (*c.lead != '\0') {
        table.block().trickLeader = 0;
        table.block().trickCards[0] = int16_t(ParseCard(c.lead));
    } else {
        table.block().trickLeader = 1;
    }
    EXPECT_EQ(e.CanPlayCard(1, ParseCard(c.card)), c.legal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanPlayCard,
    ::testing::Values(
        // A trump lead is followed with any trump, the heart ten and the diamond ace included.
        LegalityCase{kNormalGame, kDiamonds, "D9", "HT HA SA", "HT", true},
        LegalityCase{kNormalGame, kDiamonds, "D9", "HT HA SA", "HA", false},
        LegalityCase{kNormalGame, kDiamonds, "CQ", "DA H9", "DA", true},
        LegalityCase{kNormalGame, kDiamonds, "CQ", "DA H9", "H9", false},
        // A heart lead is followed with a plain heart, not with the heart ten.
        LegalityCase{kNormalGame, kDiamonds, "HA", "HT H9 CA", "HT", false},
        LegalityCase{kNormalGame, kDiamonds, "HA", "HT H9 CA", "H9", true},
        // In a queens solo the heart ten is a plain heart.
        LegalityCase{kQueensSolo, kNoTrumpSuit, "HA", "HT HK CQ", "HT", true},
        LegalityCase{kQueensSolo, kNoTrumpSuit, "HA", "HT HK CQ", "CQ", false},
        // A seat void in the led group may play anything.
        LegalityCase{kNormalGame, kDiamonds, "SA", "HT H9 CA", "CA", true},
        LegalityCase{kNormalGame, kDiamonds, "SA", "HT H9 CA", "HT", true},
        // A card not held is never legal, not even for the leader.
        LegalityCase{kNormalGame, kDiamonds, "", "HT H9 CA", "SA", false},
        LegalityCase{kNormalGame, kDiamonds, "", "HT H9 CA", "H9", true}));

struct WinnerCase {
    const char* cards;  // from the leader, seat 2
    bool secondHeartTenHigh;
    bool sau;
    bool supersau;
    int winnerOffset;   // 0 the leader, 1 the next seat ...
};

class TrickWinner : public ::testing::TestWithParam<WinnerCase> {};

TEST_P(TrickWinner, FollowsTheOrderAndTheHouseRules) {
    const WinnerCase& c = GetParam();
    TestTable table;
    StrategyCore& e = table.engine();
    table.rules.secondHeartTenHigh = c.secondHeartTenHigh;
    table.rules.superSowCard = kDiamondNine;
    e.SetSauSeat(c.sau ? 1 : -1);
    e.SetSupersauSeat(c.supersau ? 3 : -1);
    table.block().trickLeader = 2;
    const std::vector<uint8_t> cards = ParseCards(c.cards);
    int seat = 2;
    for (uint8_t card : cards) {
        table.block().trickCards[seat] = card;
        seat = e.NextSeat(seat);
    }
    EXPECT_EQ(e.TrickWinner(e.PreviousSeat(seat)), (2 + c.winnerOffset) % 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrickWinner,
    ::testing::Values(WinnerCase{"HT SA HT H9", false, false, false, 0},
                      WinnerCase{"HT SA HT H9", true, false, false, 2},
                      WinnerCase{"S9 HT CQ HT", false, false, false, 1},
                      WinnerCase{"S9 HT CQ HT", true, false, false, 3},
                      WinnerCase{"CA CA C9 CT", false, false, false, 0},
                      WinnerCase{"HA SA CA H9", false, false, false, 0},  // other suits never win
                      WinnerCase{"HA HK D9 HT", false, false, false, 3},
                      WinnerCase{"HA D9 CQ DJ", false, false, false, 2},
                      WinnerCase{"HT DA CQ DA", true, true, false, 1},    // the first sow stays ahead
                      WinnerCase{"DA HT HT CQ", true, true, false, 0},
                      WinnerCase{"HT DA D9 CQ", false, true, true, 2},    // the super sow over the sow
                      WinnerCase{"SA SK DA S9", false, true, false, 2},
                      WinnerCase{"CQ", false, false, false, 0}));

TEST(PlayCard, MovesTheCardFromHandToTrickMasksAndHistory) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const SeatRecord before = e.Seat(0);
    ASSERT_EQ(table.Hand(0), "H9 HA ST SA C9 CK CA D9 DA CQ HT HT");
    ASSERT_TRUE(e.PlayCard(0, 5, 11));  // the club king
    EXPECT_EQ(table.Hand(0), "H9 HA ST SA C9 CA D9 DA CQ HT HT");
    EXPECT_EQ(table.block().trickCards[0], ParseCard("CK"));
    EXPECT_EQ(table.block().tricks[0].cards[0], ParseCard("CK"));
    EXPECT_EQ(e.Seat(0).groupCounts[kClubs], before.groupCounts[kClubs] - 1);
    EXPECT_EQ(e.Seat(0).rankCounts[RecordRankIndex(kRankKing)], 0);
    EXPECT_EQ(table.block().seenMasks[kRankKing], 0x40);
    EXPECT_EQ(table.block().playedByGroup[0][kClubs], 1);
    EXPECT_EQ(table.block().playPositions[0].playedPositions[5], ParseCard("CK"));
    const HistoryBlock* history = e.History(0);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->count, 1);
    EXPECT_EQ(history->trickIndex[0], 0);
    EXPECT_EQ(history->entries[0][0], ParseCard("CK") << 1);
    EXPECT_EQ(history->entries[0][1], 11);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(PlayCard, AProposalChangesNothing) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.PlayTrick("CQ DQ CQ DJ");
    const std::vector<uint8_t> before = EngineSnapshot(e);
    e.BeginCardChoice();
    EXPECT_TRUE(e.PlayCard(0, 0, 9));
    EXPECT_EQ(table.block().trickCards[0], ParseCard("H9"));
    EXPECT_EQ(e.Live().proposedIndex, 0);
    EXPECT_EQ(e.Live().proposedReason, 9);
    e.EndCardChoice(0);
    EXPECT_EQ(EngineSnapshot(e), before);
    EXPECT_FALSE(e.InProposalMode());
}

TEST(PlayCard, ATrialChoiceInsideASuggestionNeverPlaysForReal) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const std::vector<uint8_t> before = EngineSnapshot(e);
    e.BeginCardChoice();  // the suggestion
    e.BeginCardChoice();  // a rule's trial inside it
    e.PlayCard(0, 11, 1);
    const int tried = table.block().trickCards[0];
    e.EndCardChoice(0);
    EXPECT_TRUE(e.InProposalMode());
    EXPECT_EQ(table.block().trickCards[0], 0);
    e.PlayCard(0, 11, 1);  // the rule now "plays" what it tried
    EXPECT_EQ(table.block().trickCards[0], tried);
    e.EndCardChoice(0);
    EXPECT_FALSE(e.InProposalMode());
    EXPECT_EQ(EngineSnapshot(e), before);
    EXPECT_EQ(table.Held(0), 12);
}

TEST(PlayCard, RefusesAPlaceWithoutACardAndChangesNothing) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.PlayTrick("CQ DQ CQ DJ");
    const std::vector<uint8_t> before = EngineSnapshot(e);
    for (int index : {-1, 11, 12, 40}) {
        ScopedRecordingAlerts alerts;
        EXPECT_FALSE(e.PlayCard(0, index, 11)) << index;
        ASSERT_EQ(alerts.sink.alerts.size(), 1u) << index;
        EXPECT_EQ(alerts.sink.alerts[0].text, "Programming error: PlayCard");
        EXPECT_EQ(EngineSnapshot(e), before) << index;
    }
    EXPECT_FALSE(e.PlayCard(7, 0, 11));
}

// An engine whose choice adjustments name a card, to show how PlayCard takes them.
class AdjustingEngine : public FourPlayerStrategy {
public:
    int OverrideChosenCard(int, int, int& index, int) override {
        index = overrideIndex;
        return overrideCard;
    }
    int SwapEquivalentCard(int, int, int) override { return swapCard; }
    void ApplyQueenConvention(int, int& index, int& reason) override {
        index = 0;
        reason = 34;
    }
    int overrideCard = -1;
    int overrideIndex = 0;
    int swapCard = -1;
};

TEST(PlayCard, TakesAReplacementOnlyFromWhereTheSeatHoldsIt) {
    struct Case {
        int overrideCard;
        int overrideIndex;
        int swapCard;
        const char* played;
    } cases[] = {
        {-1, 0, -1, "H9"},                    // the queen convention chose place 0
        {ParseCard("CA"), 0, -1, "CA"},       // held, but not at the index it names
        {ParseCard("CJ"), 3, -1, "H9"},       // not held: the choice stands
        {-1, 0, ParseCard("HA"), "HA"},       // the swap one place up
        {-1, 0, ParseCard("HT"), "HT"},       // a swap found elsewhere in the hand
        {-1, 0, ParseCard("SQ"), "H9"},       // a swap that is not held
    };
    for (const Case& c : cases) {
        auto engine = std::make_unique<AdjustingEngine>();
        AdjustingEngine* adjusting = engine.get();
        TestTable table(std::move(engine));
        table.Deal(kSampleDeal);
        adjusting->overrideCard = c.overrideCard;
        adjusting->overrideIndex = c.overrideIndex;
        adjusting->swapCard = c.swapCard;
        ASSERT_TRUE(adjusting->PlayCard(0, 6, 11));
        EXPECT_EQ(CardName(table.block().trickCards[0]), c.played);
        EXPECT_EQ(table.Held(0), 11);
        EXPECT_TRUE(table.engine().StateIsOk()) << c.played;
        // The card left the hand from its own place.
        std::vector<uint8_t> dealt = ParseCards("H9 HA ST SA C9 CK CA D9 DA CQ HT HT");
        dealt.erase(std::find(dealt.begin(), dealt.end(), uint8_t(ParseCard(c.played))));
        EXPECT_EQ(table.Hand(0), CardNames(dealt));
    }
}

TEST(PlayCard, TheHumansCardIsNeverAdjusted) {
    auto engine = std::make_unique<AdjustingEngine>();
    AdjustingEngine* adjusting = engine.get();
    TestTable table(std::move(engine));
    table.Deal(kSampleDeal);
    adjusting->swapCard = ParseCard("HT");
    ASSERT_TRUE(adjusting->PlayCard(0, 6, kHumanReason));
    EXPECT_EQ(CardName(table.block().trickCards[0]), "CA");
    EXPECT_EQ(table.engine().History(0)->entries[0][1], kHumanReason);
}

TEST(History, KeepsAtMost120Entries) {
    TestTable table;
    StrategyCore& e = table.engine();
    for (int i = 0; i < 125; ++i)
        e.AppendHistory(2, 1 + i % 32, 7);
    EXPECT_EQ(e.History(2)->count, 120);
    EXPECT_EQ(e.History(2)->trickIndex[11], 11);
    EXPECT_EQ(e.History(2)->entries[119][0], (1 + 119 % 32) << 1);
    table.block().historyOn = 0;  // a suggestion's trial cards are not written
    e.AppendHistory(2, 5, 7);
    EXPECT_EQ(e.History(2)->count, 120);
    table.block().historyOn = 1;
    table.Deal(kSampleDeal);
    EXPECT_EQ(e.History(2)->count, 0);
    EXPECT_EQ(e.History(2)->entries[0][0], 0);
}

TEST(TrickQueries, NameWhatWasPlayedAndWhere) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    table.PlayTrick("CQ DQ CQ DJ");
    table.PlayTrick("HT HQ SQ HQ");
    EXPECT_TRUE(e.WasPlayedInTrick(0, kClubQueen, true));
    EXPECT_TRUE(e.WasPlayedInTrick(2, kClubQueen, false));
    EXPECT_FALSE(e.WasPlayedInTrick(2, kClubQueen, true));
    EXPECT_TRUE(e.CardFreeToGive(1, ParseCard("HQ")));
    EXPECT_FALSE(e.CardFreeToGive(1, ParseCard("DA")));
    ASSERT_TRUE(table.Play(0, "HT"));
    ASSERT_TRUE(table.Play(1, "CJ"));
    EXPECT_FALSE(e.WasPlayedInTrick(1, kClubJack, false));  // the current trick does not count yet
    EXPECT_EQ(e.TrickPosition(0), 1);
    EXPECT_EQ(e.TrickPosition(3), 4);
    EXPECT_TRUE(e.PlaysBeforeActingSeat(0));
    EXPECT_TRUE(e.PlaysBeforeActingSeat(1));
    EXPECT_FALSE(e.PlaysBeforeActingSeat(2));
    EXPECT_FALSE(e.PlaysBeforeActingSeat(3));
}

}  // namespace
