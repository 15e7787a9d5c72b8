// The shared card choice: its chains, the reasons they give, the base bodies
// of the strategy level, and four computer seats playing whole deals.

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/self_play_table.h"
#include "engine/testing/table_fixture.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

TEST(RuleChain, EveryReasonOfTheStrategyLevelHasAText) {
    for (int reason : kStrategyReasons)
        EXPECT_FALSE(IndString(kChoiceReasonList, reason).empty()) << "reason " << reason;
    EXPECT_EQ(IndString(kChoiceReasonList, kHumanReason), "The human player has played this card.");
}

TEST(RuleChain, EachChainEndsInAPickerThatAlwaysPlays) {
    for (const auto chain : {StrategyCore::LeadChain(), StrategyCore::FollowChain(), StrategyCore::DiscardChain()}) {
        ASSERT_FALSE(chain.empty());
        EXPECT_STREQ(chain.back().name, "PlayCardOfGroup");
        for (const RuleStep& step : chain)
            EXPECT_NE(step.rule, nullptr) << step.name;
    }
}

TEST(RuleChain, TheBaseBodiesOfTheStrategyLevelChangeNothing) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    EXPECT_EQ(e.HighTrickPoints(), 20);
    EXPECT_TRUE(e.MayThrowOff(0, ParseCard("HA")));
    EXPECT_FALSE(e.DeclarerTest(0, 3));
    int index = 4;
    EXPECT_EQ(e.OverrideChosenCard(0, ParseCard("C9"), index, kNoCard), -1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(e.SwapEquivalentCard(0, ParseCard("C9"), kNoCard), -1);
    const std::vector<uint8_t> before = EngineSnapshot(e);
    bool changed = true;
    e.CloseTrick(changed);
    e.SelectActingSeat(2);
    e.PlayComputerCard(0);
    e.ChooseRequiredSolo(1);
    EXPECT_EQ(EngineSnapshot(e), before);
}

// Played out by hand from the sample deal, seat 0 leading in the normal game.
TEST(RuleChain, PlaysATrickFromEveryPlaceThroughItsChain) {
    ScopedRecordingAlerts alerts;
    TestTable table;
    for (int seat = 0; seat < kSeatCount; ++seat)
        table.engine().Seat(seat).computerSeat = 1;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const struct {
        int seat;
        const char* rule;
        const char* card;
        int reason;
    } steps[] = {
        // Seat 0 holds both heart tens and a club queen: its opening trump lead
        // is its lowest top trump that takes the trick.
        {0, "LeadNormalGame", "CQ", 39},
        // Nothing takes a club queen: the lowest trump, a plain diamond.
        {1, "ChooseTrumpFollow", "D9", 3},
        // The low spade queen becomes the club queen that shows the Re party.
        {2, "ChooseTrumpFollow", "CQ", 34},
        // Early in the game a low jack is safe to give.
        {3, "ChooseTrumpFollow", "DJ", 4},
    };
    for (const auto& step : steps) {
        const std::string hand = table.Hand(step.seat);
        ASSERT_TRUE(e.PlayByRuleChain(step.seat));
        ASSERT_NE(e.LastRule(), nullptr);
        EXPECT_STREQ(e.LastRule()->name, step.rule);
        EXPECT_EQ(CardName(table.block().trickCards[step.seat]), step.card);
        const HistoryBlock* history = e.History(step.seat);
        EXPECT_EQ(history->entries[history->count - 1][1], step.reason);
    }
    // Of the two club queens the first played wins.
    EXPECT_EQ(table.CloseTrick(), 0);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST(RuleChain, ASeatWithoutCardsPlaysNothing) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    SeatRecord& record = e.Seat(2);
    std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
    std::fill(std::begin(record.groupCounts), std::end(record.groupCounts), int16_t(0));
    e.CountRankMasks(record);
    EXPECT_FALSE(e.PlayByRuleChain(2));
    EXPECT_EQ(e.LastRule(), nullptr);
    EXPECT_EQ(table.block().trickCards[2], 0);
}

// ---- Self-play ----


constexpr int kDealsPerGame = 1000;
constexpr int16_t kStyles[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};

// Every card checked as it falls; the first fault of each kind is kept for the message.
class CardChecker final : public CardObserver {
public:
    void OnCard(const PlayedCard& card) override {
        ++cards;
        if (!card.legal)
            Fault("an illegal card", card);
        if (card.reason < 1 || card.reason > 59 || card.reason == kHumanReason ||
            IndString(kChoiceReasonList, card.reason).empty())
            Fault("a card without a reason", card);
        if (card.rule == nullptr)
            Fault("a card from no rule", card);
        if (!card.proposalAgreed)
            Fault("a proposal that differs", card);
    }
    void Fault(const char* what, const PlayedCard& card) {
        if (faults++ == 0)
            first = std::string(what) + ": seat " + std::to_string(card.seat) + " trick " +
                    std::to_string(card.trick) + " " + CardName(card.card) + " reason " +
                    std::to_string(card.reason);
    }
    long cards = 0;
    long faults = 0;
    std::string first;
};

TEST(RuleChainSelfPlay, FourComputerSeatsPlayEveryGameToTheEnd) {
    ScopedRecordingAlerts alerts;
    SeedRandom(7u);
    DokoSettings rules;
    DokoSettings::SetDefaults(rules);
    rules.allowedSolos = 0x3fff;
    rules.cardExchange = 1;
    rules.throwInRule = 1;
    SelfPlayTable table(rules);
    for (const SelfPlayGame& game : kSelfPlayGames) {
        SCOPED_TRACE(game.name);
        CardChecker checker;
        int wrongTotals = 0, lostCards = 0, exchanges = 0;
        for (int d = 0; d < kDealsPerGame; ++d) {
            // The house rules and the styles change from deal to deal.
            DokoSettings& r = table.Rules();
            r.withoutNines = int16_t(d % 2);
            r.secondHeartTenHigh = int16_t(d % 3 == 0);
            r.sowAllowed = r.superSowAllowed = int16_t(d % 4 < 2);
            r.scoresFoxCaught = int16_t(d % 5 != 0);
            r.scoresClubJackLastTrick = int16_t(d % 7 != 0);
            r.soloistLeads = int16_t(d % 6 == 0);
            for (int seat = 0; seat < kSeatCount; ++seat)
                r.seatStyle[seat] = kStyles[(d + 7 * seat) % std::size(kStyles)];
            table.Deal();
            table.EvaluateWishes();
            const int declarer = d % kSeatCount;
            if (game.kind == kNormalGame && table.Engine().QualifiesForCardExchange(declarer)) {
                int returned = 0;
                exchanges += table.Engine().ChooseExchangeCards(declarer, (declarer + 2) % kSeatCount, returned);
            }
            const int trumpSuit = game.suited ? d % 4 : (KindHasTrumpSuit(game.kind) ? kDiamonds : kNoTrumpSuit);
            table.StartGame(game.kind, trumpSuit, declarer);
            wrongTotals += table.PlayOut(&checker, d % 10 == 0) != 240;
            lostCards += !table.CardsConserved();
        }
        EXPECT_EQ(checker.faults, 0) << checker.first;
        EXPECT_EQ(wrongTotals, 0);
        EXPECT_EQ(lostCards, 0);
        EXPECT_GT(checker.cards, 40L * kDealsPerGame);
        if (game.kind == kNormalGame) {
            EXPECT_GT(exchanges, 0);
        }
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
    EXPECT_EQ(alerts.sink.beeps, 0);
}

}  // namespace
