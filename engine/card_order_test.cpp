// The card order of every game kind, trump suit and deck, held against the
// orders written out by hand in testing/expected_orders.cpp.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/expected_orders.h"
#include "engine/testing/table_fixture.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Checks the engine's card ranking against hand-written orders for every combination of game kind,
// trump suit and deck that those lists supply. Each order becomes one test parameter; the fixture
// writes its kind, trump suit and deck into the table, and the tests then ask the engine about
// ranks, groups, deck counts and sorted hands without dealing. Separate tests cover what strict
// lists of distinct cards leave out: a hand with gaps, two equal cards, the announced sow and
// super sow, and invalid cards or groups.
struct OrderCase {
    bool withoutNines;
    ExpectedOrder order;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.order.Name() << (c.withoutNines ? " without nines" : " with nines");
}

std::vector<OrderCase> AllOrders() {
    std::vector<OrderCase> cases;
    for (bool withoutNines : {false, true})
        for (const ExpectedOrder& order : ExpectedOrders(withoutNines))
            cases.push_back({withoutNines, order});
    return cases;
}

class CardOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    // The deck, trump suit and kind must be in place before a test asks about card order, because
    // calls such as CardGroup and CardBeats receive only cards and take the rest from the table.
    void SetUp() override {
        table.rules.withoutNines = GetParam().withoutNines;
        table.block().trumpSuit = order().trumpSuit;
        table.block().gameKind = order().kind;
    }
    const ExpectedOrder& order() const { return GetParam().order; }
    StrategyCore& e() { return table.engine(); }

    // Each card beats the next; the walk down the group names them in order
    // and ends below the last.
    void ExpectOrder(const std::string& list, int group) {
        const std::vector<uint8_t> cards = ParseCards(list);
        // Only neighbours are compared, so a list of n cards gives n - 1 comparisons, and an empty
        // list checks nothing at all.
        for (size_t i = 0; i < cards.size(); ++i) {
            const int card = cards[i];
            EXPECT_EQ(e().CardGroup(card), group) << CardName(card);
            if (i + 1 == cards.size()) {
                EXPECT_EQ(e().NextLowerCard(card), -1) << "below " << CardName(card);
                break;
            }
            const int next = cards[i + 1];
            EXPECT_EQ(e().HigherCard(card, next), card) << CardName(card) << " over " << CardName(next);
            // The same pair with its arguments swapped: the stronger card must come back whichever
            // is named first.
            EXPECT_EQ(e().HigherCard(next, card), card) << CardName(card) << " over " << CardName(next);
            EXPECT_TRUE(e().CardBeats(card, next)) << CardName(card) << " beats " << CardName(next);
            EXPECT_FALSE(e().CardBeats(next, card)) << CardName(next) << " beats " << CardName(card);
            EXPECT_EQ(e().NextLowerCard(card), next) << "below " << CardName(card);
        }
    }

    TestTable table;
};

TEST_P(CardOrder, TrumpsRankAsWrittenAndEndAtTheLowestTrump) {
    const std::vector<uint8_t> trumps = ParseCards(order().trumps);
    ExpectOrder(order().trumps, kTrumpGroup);
    // A game without trumps expects 0 here, the value of an empty place, whereas a group that does
    // not exist gives -1.
    const int highest = trumps.empty() ? 0 : trumps.front();
    const int lowest = trumps.empty() ? 0 : trumps.back();
    EXPECT_EQ(e().HighestCardOfGroup(kTrumpGroup), highest);
    EXPECT_EQ(e().LowestTrump(order().trumpSuit, order().kind), lowest);
    EXPECT_EQ(e().LowestCardOfGroup(order().trumpSuit, order().kind, kTrumpGroup), lowest);
    // The lists name each distinct card once while the deck holds two copies, hence the doubling.
    EXPECT_EQ(e().CardsOfGroupInDeck(kTrumpGroup, order().trumpSuit, order().kind),
              2 * int(trumps.size()));
}

TEST_P(CardOrder, SideSuitsRankAsWrittenAndEndAtTheirLowestCard) {
    for (int suit = 0; suit < 4; ++suit) {
        const std::string& side = order().sides[size_t(suit)];
        // The trump suit's own cards stand in the trump list. Skipping it also keeps cards.back()
        // below from reading an empty list.
        if (suit == order().trumpSuit)
            continue;
        const std::vector<uint8_t> cards = ParseCards(side);
        ExpectOrder(side, suit);
        // The ace leads its side suit in every kind, even where tens or court cards change places
        // beneath it.
        EXPECT_EQ(e().HighestCardOfGroup(suit), AceOf(suit));
        EXPECT_EQ(e().LowestCardOfGroup(order().trumpSuit, order().kind, suit), cards.back())
            << "suit " << suit;
        EXPECT_EQ(e().CardsOfGroupInDeck(suit, order().trumpSuit, order().kind), 2 * int(cards.size()))
            << "suit " << suit;
    }
}

TEST_P(CardOrder, EveryCardOfTheDeckBelongsToExactlyOneList) {
    std::vector<uint8_t> all = ParseCards(order().trumps);
    for (const std::string& side : order().sides)
        for (uint8_t card : ParseCards(side))
            all.push_back(card);
    // Sorting brings equal codes together, so adjacent_find is enough to catch a card listed
    // twice.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // With duplicates ruled out, the size shows that no card is missing: 24 distinct cards make
    // 48, and 20 make 40 without nines.
    EXPECT_EQ(int(all.size()) * 2, GetParam().withoutNines ? 40 : 48);
}

TEST_P(CardOrder, SortedHandsStandSideSuitsFirstThenTrumpsWeakestFirst) {
    // The deck's distinct cards in sorted order: diamonds, hearts, spades and
    // clubs as side suits, then the trumps, each weakest first.
    std::vector<uint8_t> ascending;
    for (const std::string& side : order().sides) {
        // The written lists run from strongest to weakest, so they are appended backwards.
        std::vector<uint8_t> cards = ParseCards(side);
        ascending.insert(ascending.end(), cards.rbegin(), cards.rend());
    }
    std::vector<uint8_t> trumps = ParseCards(order().trumps);
    ascending.insert(ascending.end(), trumps.rbegin(), trumps.rend());

    // Every other card makes a hand; both hands hold one copy of each card.
    const int perHand = e().CardsPerHand();
    // Starting at 0 and then at 1 splits the distinct cards into two hands, 12 + 12 with nines or
    // 10 + 10 without, so each card is sorted once.
    for (int start : {0, 1}) {
        std::vector<uint8_t> expected;
        for (size_t i = size_t(start); i < ascending.size(); i += 2)
            expected.push_back(ascending[i]);
        ASSERT_EQ(int(expected.size()), perHand);
        SeatRecord record{};
        // The cards go in exactly reversed, so a sort that did nothing would fail.
        std::reverse_copy(expected.begin(), expected.end(), record.hand);
        e().EvaluateHandRecord(record, e().HandCapacity(), order().trumpSuit, order().kind);
        EXPECT_EQ(CardNames(record.hand), CardNames(expected));
        EXPECT_EQ(record.hand[perHand - 1], expected.back());
        // A ten-card hand must leave its places from 10 upwards empty.
        for (int place = perHand; place < kHandPlaces; ++place)
            EXPECT_EQ(record.hand[place], 0) << "place " << place;
        int trumpCount = 0;
        for (uint8_t card : expected)
            trumpCount += ExpectedIsTrump(order(), card);
        EXPECT_EQ(record.groupCounts[kTrumpGroup], trumpCount);
    }
}

// The sort alone fills from the top place down; a seat record keeps its cards
// from the first place, so that a group's places follow from the counts.
TEST(HandRecord, AHandWithEmptiedPlacesIsSortedPackedFromTheFirstPlace) {
    TestTable table;
    table.Deal(kSampleDeal);  // seat 0: H9 HA ST SA C9 CK CA D9 DA CQ HT HT
    StrategyCore& e = table.engine();
    SeatRecord& record = e.Seat(0);
    // Zero marks an empty place. The gaps lie at the front, in the middle and at the end, leaving
    // nine cards to close up.
    record.hand[2] = record.hand[7] = record.hand[11] = 0;  // ST, D9 and one HT gone
    e.CountRankMasks(record);
    e.EvaluateHandRecord(record, e.HandCapacity(), kDiamonds, kNormalGame);
    EXPECT_EQ(CardNames(std::span<const uint8_t>(record.hand, 9)), "H9 HA SA C9 CK CA DA CQ HT");
    EXPECT_EQ(CardNames(std::span<const uint8_t>(record.hand + 9, 3)), "");
    // Two hearts and one spade come before the clubs, so they start at 2 + 1 = 3; three clubs
    // later the trumps start at 6, and three trumps end at 8.
    EXPECT_EQ(e.FirstIndexOfGroup(0, kClubs), 3);
    EXPECT_EQ(e.FirstIndexOfGroup(0, kTrumpGroup), 6);
    EXPECT_EQ(e.LastIndexOfGroup(0, kTrumpGroup), 8);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CardOrder, ::testing::ValuesIn(AllOrders()),
                         [](const ::testing::TestParamInfo<OrderCase>& param) {
                             // GoogleTest needs a unique name for each case, so kind, trump suit
                             // and deck together must tell any two orders apart.
                             const ExpectedOrder& o = param.param.order;
                             return "kind" + std::to_string(o.kind) + "_suit" +
                                    std::to_string(o.trumpSuit) +
                                    (param.param.withoutNines ? "_withoutNines" : "_withNines");
                         });

// Pairs that the order lists cannot show: equal cards, and the sow and super
// sow once announced.
struct PairCase {
    // The first card is the one already ahead; the second is the one that tries to beat it.
    const char* first;
    const char* second;
    // Concerns two heart tens only: with it on, the second HT wins, yet a second CQ still loses to
    // the first.
    bool secondHeartTenHigh;
    // The seat that announced, or -1 for nobody. With seat 2 here DA beats HT; with -1 it is an
    // ordinary trump below it.
    int sauSeat;
    int supersauSeat;
    bool firstStaysAhead;
};

class CardBeatsPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(CardBeatsPairs, DecideAsTheHouseRulesSay) {
    const PairCase& c = GetParam();
    TestTable table;
    table.rules.secondHeartTenHigh = c.secondHeartTenHigh;
    // Naming the card is not enough to raise it: D9 loses to DA while supersauSeat is -1 and beats
    // it once a seat is set.
    table.rules.superSowCard = kDiamondNine;
    table.engine().SetSauSeat(c.sauSeat);
    table.engine().SetSupersauSeat(c.supersauSeat);
    EXPECT_EQ(table.engine().CardBeats(ParseCard(c.first), ParseCard(c.second)), c.firstStaysAhead);
}

INSTANTIATE_TEST_SUITE_P(
    NormalGame, CardBeatsPairs,
    ::testing::Values(PairCase{"HT", "HT", false, -1, -1, true},
                      PairCase{"HT", "HT", true, -1, -1, false},
                      PairCase{"CQ", "CQ", true, -1, -1, true},
                      PairCase{"DA", "DA", false, 2, -1, true},
                      PairCase{"HT", "DA", false, -1, -1, true},
                      PairCase{"HT", "DA", false, 2, -1, false},
                      PairCase{"DA", "CQ", false, 2, -1, true},
                      PairCase{"DA", "D9", false, 2, -1, true},
                      PairCase{"DA", "D9", false, 2, 1, false},
                      PairCase{"D9", "HT", false, 2, 1, true},
                      PairCase{"CA", "HA", false, -1, -1, true}));

// The heart ten is the telling card: a trump in the normal game, but a plain heart in the queens
// solo.
TEST(CardGroup, FollowsTheKind) {
    TestTable table;
    StrategyCore& e = table.engine();
    EXPECT_EQ(e.CardGroup(kDiamondAce), kTrumpGroup);
    EXPECT_EQ(e.CardGroup(kHeartTen), kTrumpGroup);
    EXPECT_EQ(e.CardGroup(ParseCard("HA")), kHearts);
    table.block().gameKind = kQueensSolo;
    table.block().trumpSuit = kNoTrumpSuit;
    EXPECT_EQ(e.CardGroup(kHeartTen), kHearts);
    EXPECT_EQ(e.CardGroup(kDiamondAce), kDiamonds);
    EXPECT_EQ(e.CardGroup(kNoCard), -1);
}

TEST(HighestCardOfGroup, BeepsForAGroupThatDoesNotExist) {
    TestTable table;
    // Has to exist before the call so that the beep lands in its sink, where it can be counted.
    ScopedRecordingAlerts alerts;
    EXPECT_EQ(table.engine().HighestCardOfGroup(5), -1);
    EXPECT_EQ(alerts.sink.beeps, 1);
}

}  // namespace
