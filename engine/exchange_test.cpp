// The card exchange of a poverty.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Seat 3 hands three of its trumps to seat 1 and takes three cards back.
const std::array<std::string_view, 4> kDeal = {
    "D9 HA H9 SA ST CA CK C9 DA CQ HT HT",
    "D9 DK DK DT DT DA CJ HA DJ DQ HQ SQ",
    "H9 HK HK SA ST SK SK S9 CQ SQ CJ HJ",
    "S9 CA CT CT CK C9 DJ HJ SJ DQ HQ SJ",
};

std::string AllCards(TestTable& table) {
    std::vector<uint8_t> all;
    for (int seat = 0; seat < kSeatCount; ++seat)
        for (uint8_t card : table.engine().Seat(seat).hand)
            if (card != 0)
                all.push_back(card);
    std::sort(all.begin(), all.end());
    return CardNames(all);
}

TEST(CollectExchangeCards, TakesTheStrongestTrumpsUpToTheRulesNumber) {
    TestTable table;
    table.Deal(kDeal);
    StrategyCore& e = table.engine();
    uint8_t cards[4] = {9, 9, 9, 9};
    table.rules.maxExchangeTrumps = 3;
    EXPECT_EQ(e.CollectExchangeCards(3, cards), 6);
    EXPECT_EQ(CardNames(cards), "HQ DQ SJ");
    EXPECT_EQ(cards[3], 0);
    // A damaged record cannot make it write past the caller's buffer.
    table.rules.maxExchangeTrumps = 200;
    uint8_t two[2] = {};
    EXPECT_EQ(e.CollectExchangeCards(3, two), 6);
    EXPECT_EQ(CardNames(two), "HQ DQ");
}

TEST(ExchangeCards, SwapsTheCardsOfBothSeatsByValue) {
    TestTable table;
    table.Deal(kDeal);
    StrategyCore& e = table.engine();
    const std::string before = AllCards(table);
    const std::vector<uint8_t> toPartner = ParseCards("SJ SJ HJ");
    const std::vector<uint8_t> back = ParseCards("HA D9 DK");
    ASSERT_TRUE(e.ExchangeCards(3, toPartner, 3, 1, back));
    EXPECT_EQ(table.Hand(3), "HA S9 C9 CK CT CT CA D9 DK DJ DQ HQ");
    EXPECT_EQ(table.Hand(1), "DK DT DT DA DJ HJ SJ SJ CJ DQ HQ SQ");
    EXPECT_EQ(AllCards(table), before);
    EXPECT_EQ(e.Seat(3).groupCounts[kTrumpGroup], 5);
    EXPECT_EQ(e.Seat(1).groupCounts[kTrumpGroup], 12);
    EXPECT_EQ(e.Seat(1).rankCounts[RecordRankIndex(kRankJack)], 5);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(ExchangeCards, RefusesCardsASeatDoesNotHoldAndChangesNothing) {
    TestTable table;
    table.Deal(kDeal);
    StrategyCore& e = table.engine();
    const std::string hand3 = table.Hand(3), hand1 = table.Hand(1);
    struct Case {
        const char* toPartner;
        const char* back;
    } cases[] = {
        {"SJ SJ CJ", "HA D9 DK"},  // seat 3 holds no club jack
        {"SJ SJ HJ", "HA HA DK"},  // seat 1 holds one heart ace
        {"SJ SJ HJ", "HA D9 HT"},  // nor a heart ten
    };
    for (const Case& c : cases) {
        ScopedRecordingAlerts alerts;
        EXPECT_FALSE(e.ExchangeCards(3, ParseCards(c.toPartner), 3, 1, ParseCards(c.back)));
        EXPECT_EQ(alerts.sink.alerts.size(), 1u);
        EXPECT_EQ(table.Hand(3), hand3);
        EXPECT_EQ(table.Hand(1), hand1);
    }
    const uint8_t notACard[1] = {40};
    const uint8_t heartAce[1] = {16};
    EXPECT_FALSE(e.ExchangeCards(3, notACard, 1, 1, heartAce));
}

TEST(ExchangeCards, NeverHandsOverMoreThanTheBuffersHold) {
    TestTable table;
    table.Deal(kDeal);
    StrategyCore& e = table.engine();
    const std::string before = AllCards(table);
    ASSERT_TRUE(e.ExchangeCards(3, ParseCards("SJ"), 10, 1, ParseCards("HA")));
    EXPECT_EQ(AllCards(table), before);
    EXPECT_EQ(table.Held(3), 12);
    EXPECT_EQ(table.Held(1), 12);
    EXPECT_NE(table.Hand(3).find("HA"), std::string::npos);
}

}  // namespace
