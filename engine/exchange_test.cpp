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

// Seat 2 is poor: its only trumps are the diamond ace, a heart ten and a club queen.
constexpr std::array<std::string_view, 4> kPovertyDeal = {
    "D9 DJ DQ DK H9 HQ HK S9 ST SJ C9 CK",
    "DT DT DJ DQ DA H9 HT HQ SQ CT CJ CA",
    "DA HT HK HA HA SK SA SA CT CQ CK CA",
    "D9 DK HJ HJ S9 ST SJ SQ SK C9 CJ CQ",
};
// The same poor seat beside a partner with a single side card.
constexpr std::array<std::string_view, 4> kTrumpRichPartnerDeal = {
    "D9 D9 DJ DJ DQ DK DK HJ HQ SJ SQ SA",
    "DT DA HK S9 ST SJ SQ SA C9 CT CJ CJ",
    "DA HT HK HA HA S9 SK SK CT CQ CK CA",
    "DT DQ H9 H9 HT HJ HQ ST C9 CQ CK CA",
};

TEST(CardExchange, QualifiesByTheTrumpsOfTheNormalGameAndOnlyWhenTheRulesAllow) {
    TestTable table;
    table.Deal(kPovertyDeal);
    StrategyCore& e = table.engine();
    table.rules.maxExchangeTrumps = 3;
    EXPECT_FALSE(e.QualifiesForCardExchange(2));  // the exchange is off
    table.rules.cardExchange = 1;
    EXPECT_TRUE(e.QualifiesForCardExchange(2));
    EXPECT_FALSE(e.QualifiesForCardExchange(1));
    table.rules.maxExchangeTrumps = 2;
    EXPECT_FALSE(e.QualifiesForCardExchange(2));
    // Wishing for a club solo the hand holds five trumps, but the exchange
    // counts the three of the normal game, and the record stays as it was.
    table.rules.maxExchangeTrumps = 3;
    SeatRecord& poor = e.Seat(2);
    e.EvaluateHandRecord(poor, kHandPlaces, kClubs, kSuitSolo);
    poor.gameWish = GameWish{kClubs, kSuitSolo};
    ASSERT_EQ(poor.groupCounts[kTrumpGroup], 5);
    const std::vector<uint8_t> before = EngineSnapshot(e);
    EXPECT_TRUE(e.QualifiesForCardExchange(2));
    EXPECT_EQ(EngineSnapshot(e), before);
}

TEST(CardExchange, ThePartnerReturnsItsHighestSideCardsForThePoorSeatsTrumps) {
    TestTable table;
    table.rules.cardExchange = 1;
    table.rules.maxExchangeTrumps = 3;
    table.Deal(kPovertyDeal);
    StrategyCore& e = table.engine();
    const std::string before = AllCards(table);
    int returnedTrumps = -1;
    ASSERT_TRUE(e.ChooseExchangeCards(2, 0, returnedTrumps));
    // No ace, so the ten of spades and the kings of hearts and clubs go back;
    // their places take the diamond ace, the club queen and the heart ten.
    EXPECT_EQ(returnedTrumps, 0);
    EXPECT_EQ(table.Hand(2), "HK HK HA HA SK ST SA SA CK CK CT CA");
    EXPECT_EQ(table.Hand(0), "H9 S9 C9 D9 DK DA DJ SJ DQ HQ CQ HT");
    EXPECT_EQ(e.Seat(2).groupCounts[kTrumpGroup], 0);
    EXPECT_EQ(e.Seat(0).groupCounts[kTrumpGroup], 9);
    EXPECT_EQ(AllCards(table), before);
    EXPECT_TRUE(e.StateIsOk());
}

TEST(CardExchange, APartnerShortOfSideCardsReturnsLowTrumpsAndCountsThem) {
    TestTable table;
    table.rules.cardExchange = 1;
    table.rules.maxExchangeTrumps = 3;
    table.Deal(kTrumpRichPartnerDeal);
    StrategyCore& e = table.engine();
    const std::string before = AllCards(table);
    int returnedTrumps = -1;
    ASSERT_TRUE(e.ChooseExchangeCards(2, 0, returnedTrumps));
    // The spade ace, then the two diamond nines.
    EXPECT_EQ(returnedTrumps, 2);
    EXPECT_EQ(table.Hand(2), "HK HA HA S9 SK SK SA CK CT CA D9 D9");
    EXPECT_EQ(table.Hand(0), "DK DK DA DJ DJ HJ SJ DQ HQ SQ CQ HT");
    EXPECT_EQ(AllCards(table), before);
    EXPECT_TRUE(e.StateIsOk());

    ScopedRecordingAlerts alerts;
    EXPECT_FALSE(e.ChooseExchangeCards(2, 2, returnedTrumps));
    EXPECT_EQ(alerts.sink.alerts.size(), 1u);
}

TEST(CardExchange, NoCardIsLostWhateverTheNumberOfTrumpsHandedOver) {
    // Fewer places than trumps: the heart ten and the club queen go, the
    // diamond ace (the weakest) stays, and the spade ten and heart king come back.
    TestTable few;
    few.rules.cardExchange = 1;
    few.rules.maxExchangeTrumps = 2;
    few.Deal(kPovertyDeal);
    const std::string before = AllCards(few);
    int returnedTrumps = -1;
    ASSERT_TRUE(few.engine().ChooseExchangeCards(2, 0, returnedTrumps));
    EXPECT_EQ(few.Hand(2), "HK HK HA HA SK ST SA SA CK CT CA DA");
    EXPECT_EQ(AllCards(few), before);

    // A damaged maximum: all twelve trumps of seat 1 go, and seat 0 gives back
    // its whole hand, aces, tens and heart tens included.
    TestTable all;
    all.rules.cardExchange = 1;
    all.rules.maxExchangeTrumps = 200;
    all.Deal(kSampleDeal);
    const std::string allBefore = AllCards(all);
    const std::string hand0 = all.Hand(0), hand1 = all.Hand(1);
    ASSERT_TRUE(all.engine().ChooseExchangeCards(1, 0, returnedTrumps));
    EXPECT_EQ(returnedTrumps, 5);  // D9, CQ, DA and the heart tens
    EXPECT_EQ(all.Hand(0), hand1);
    EXPECT_EQ(all.Hand(1), hand0);
    EXPECT_EQ(AllCards(all), allBefore);
    EXPECT_TRUE(all.engine().StateIsOk());
}

TEST(CardExchange, ASeatTakesUpAPovertyWithEnoughTrumpsOrAStrongHand) {
    // Seat 1: seven trumps, both heart tens and five queens; seat 3: seven
    // trumps without a queen or heart ten.
    const std::array<std::string_view, 4> deal = {
        "DT DJ DA DA H9 HQ HK HA ST SA CJ CA", "H9 HT HT HQ S9 SQ SQ SK C9 CQ CQ CK",
        "D9 DQ DQ DK HJ S9 ST SJ SK CT CT CK", "D9 DT DJ DK HJ HK HA SJ SA C9 CJ CA"};
    TestTable table;
    table.Deal(deal);
    StrategyCore& e = table.engine();
    EXPECT_FALSE(e.ShouldDeclareReservation(1, 2));  // nine trumps
    EXPECT_TRUE(e.ShouldDeclareReservation(1, 3));   // ten, and seven tens and queens
    EXPECT_FALSE(e.ShouldDeclareReservation(3, 3));  // ten, and no high card
    EXPECT_TRUE(e.ShouldDeclareReservation(3, 4));   // eleven
    // A hand worth a diamond solo on its own takes it up whatever it gets.
    const std::array<std::string_view, 4> strong = {
        "DQ DA HA HA S9 S9 ST ST SK C9 CT CK", "DA HT HT HQ SJ SQ SQ CJ CQ CQ CA CA",
        "D9 DT DJ DJ DK HJ HJ HK SA SA CJ CK", "D9 DT DQ DK H9 H9 HQ HK SJ SK C9 CT"};
    table.Deal(strong);
    const int style = e.Seat(1).styleCode;
    EXPECT_TRUE(e.ShouldDeclareReservation(1, 0));
    EXPECT_EQ(e.Seat(1).styleCode, style);
}

TEST(ThrowIn, CountsKingsAndNinesAsTheRulesCombineThem) {
    // Seat 1 holds five kings and one nine.
    const std::array<std::string_view, 4> deal = {
        "D9 H9 HJ HQ HK S9 SJ C9 CJ CQ CQ CA", "D9 DA HK HA ST SK SK SA CT CK CK CA",
        "DJ DJ DK DK HT HT HQ S9 ST SQ C9 CT", "DT DT DQ DQ DA H9 HJ HA SJ SQ SA CJ"};
    const struct {
        int rule, kings, nines, combination;
        bool expected;
    } cases[] = {
        {0, 5, 5, 2, false},  // the throw-in is off
        {1, 5, 5, 1, false},  // five kings, but not the five nines as well
        {1, 5, 5, 2, true},   // either will do
        {1, 5, 1, 1, true},
        {1, 6, 2, 2, false},
    };
    for (const auto& c : cases) {
        TestTable table;
        table.rules.throwInRule = int16_t(c.rule);
        table.rules.throwInKings = int16_t(c.kings);
        table.rules.throwInNines = int16_t(c.nines);
        table.rules.throwInCombination = int16_t(c.combination);
        table.Deal(deal);
        EXPECT_EQ(table.engine().ThrowInCheck(1), c.expected) << c.kings << " kings, " << c.nines << " nines";
        EXPECT_EQ(table.engine().MayThrowIn(1), c.expected);
    }
}

}  // namespace
