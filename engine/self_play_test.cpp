// Whole deals of every kind played with random legal cards, checked card by
// card against the orders written out by hand: which cards are legal, who
// wins each trick, how many better cards are still out, and that the state
// stays sound and a proposal changes nothing.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/testing/expected_orders.h"
#include "engine/testing/table_fixture.h"
#include "engine/testing/trick_referee.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// Four deals per order let d cover every mix of the switches set below: d % 2 turns the
// second-heart-ten rule on, d >= 2 allows the sow in the normal game, and d % 4 gives each seat
// the first lead once.
constexpr int kDealsPerOrder = 4;

int CopiesIn(const uint8_t* cards, int n, int card) {
    return int(std::count(cards, cards + n, uint8_t(card)));
}

// The parameter tells whether the nines are left out of the deck.
class SelfPlay : public ::testing::TestWithParam<bool> {};

// Two judges run side by side: the engine plays, while the referee, set up from the same order, is
// asked for the legal cards, the better cards and the winner. They must agree before each card and
// at the end of each trick.
TEST_P(SelfPlay, EveryKindPlaysOutSoundly) {
    const bool withoutNines = GetParam();
    ScopedRecordingAlerts alerts;
    // A fixed seed for each deck makes a failing deal repeat on the next run.
    SeedRandom(withoutNines ? 4711u : 1234u);
    int deals = 0;
    int sows = 0;
    for (const ExpectedOrder& order : ExpectedOrders(withoutNines)) {
        for (int d = 0; d < kDealsPerOrder; ++d, ++deals) {
            SCOPED_TRACE(order.Name() + " deal " + std::to_string(d));
            TestTable table;
            StrategyCore& e = table.engine();
            table.rules.withoutNines = withoutNines;
            table.rules.secondHeartTenHigh = int16_t(d % 2);
            table.rules.sowAllowed = int16_t(order.kind == kNormalGame && d >= 2);

            // A negative strength marks a card that is not in this deck. The others go in twice,
            // giving 48 cards with nines or 40 without, so 12 or 10 to a hand.
            std::vector<uint8_t> deck;
            for (int card = 1; card <= 32; ++card)
                if (order.strength[size_t(card)] >= 0)
                    deck.insert(deck.end(), 2, uint8_t(card));
            for (size_t i = deck.size() - 1; i > 0; --i)
                std::swap(deck[i], deck[size_t(Random()) % (i + 1)]);
            const size_t perHand = deck.size() / 4;
            if (table.rules.sowAllowed != 0) {
                // Seat 1, a computer seat, gets both diamond aces, so that it announces the sow.
                size_t place = perHand;
                // Seat 1 owns the places perHand to 2 * perHand - 1, with nines 12 to 23. An ace
                // already there stays; one outside is swapped in, and place first steps over aces
                // so that the second never pushes out the first.
                for (size_t i = 0; i < deck.size(); ++i) {
                    if (deck[i] != kDiamondAce || (i >= perHand && i < 2 * perHand))
                        continue;
                    while (deck[place] == kDiamondAce)
                        ++place;
                    std::swap(deck[i], deck[place]);
                }
            }
            std::array<std::string, 4> hands;
            for (int seat = 0; seat < 4; ++seat)
                hands[size_t(seat)] = CardNames(std::span(deck).subspan(size_t(seat) * perHand, perHand));
            table.Deal({hands[0], hands[1], hands[2], hands[3]}, order.trumpSuit, order.kind, d % 4);
            TrickReferee referee;
            ASSERT_TRUE(referee.SetGame(order.kind, order.trumpSuit, withoutNines));
            referee.SetSecondHeartTenHigh(table.rules.secondHeartTenHigh != 0);

            int total = 0;
            for (int trick = 1; trick <= int(perHand); ++trick) {
                std::vector<uint8_t> played;
                // Indexed by seat for the referee's Winner, whereas played keeps the order of
                // play, so that played[0] is the card led.
                std::array<int, 4> cardsBySeat{};
                for (int k = 0; k < 4; ++k) {
                    const int seat = table.block().actingSeat;
                    // Repeated before each card, because a sow announced in the middle of a trick
                    // changes which card beats which.
                    referee.SetSows(e.SauAnnounced(), false, kNoCard);
                    const uint8_t* hand = e.Seat(seat).hand;
                    const int led = played.empty() ? kNoCard : played[0];
                    std::vector<int> legal;
                    // The first zero ends the hand.
                    for (int i = 0; i < kHandPlaces && hand[i] != 0; ++i) {
                        const bool expected = referee.MayPlay(std::span(hand, kHandPlaces), led, hand[i]);
                        EXPECT_EQ(e.CanPlayCard(seat, hand[i]), expected) << CardName(hand[i]);
                        if (expected)
                            legal.push_back(i);
                    }
                    // An empty list would also make the modulo below divide by zero.
                    ASSERT_FALSE(legal.empty());

                    // How many better cards are still out, as the seat to move sees it.
                    for (int card = 1; card <= 32; ++card) {
                        if (order.strength[size_t(card)] < 0)
                            continue;
                        int out = 0;
                        for (int other = 1; other <= 32; ++other) {
                            if (order.strength[size_t(other)] < 0 || referee.Group(other) != referee.Group(card) ||
                                !referee.Beats(other, card))
                                continue;
                            const int seen = CopiesInMask(table.block().seenMasks[RankCodeOf(other)], SuitOf(other));
                            // Of the two copies, those seen and those in the asking seat's own
                            // hand are not out: one seen and one held leaves 2 - 1 - 1 = 0.
                            out += 2 - seen - CopiesIn(hand, kHandPlaces, other);
                        }
                        EXPECT_EQ(e.HigherCardsOut(seat, card), out) << "above " << CardName(card);
                    }

                    const int index = legal[size_t(Random()) % legal.size()];
                    // Seat 0 plays as the human, so its card must stay as chosen; the other seats
                    // give a computer seat's reason.
                    const int reason = seat == 0 ? kHumanReason : 11;
                    const std::vector<uint8_t> before = EngineSnapshot(e);
                    // Between BeginCardChoice and EndCardChoice, PlayCard only proposes: the
                    // choice lands in proposedIndex and the snapshot must not change.
                    e.BeginCardChoice();
                    ASSERT_TRUE(e.PlayCard(seat, index, reason));
                    // A computer seat's spade queen may become its club queen
                    // (the queen convention); nothing else is replaced.
                    const int chosen = e.Live().proposedIndex;
                    EXPECT_TRUE(chosen == index || (seat != 0 && hand[index] == kSpadeQueen && hand[chosen] == kClubQueen))
                        << CardName(hand[index]) << " became " << CardName(hand[chosen]);
                    e.EndCardChoice(seat);
                    EXPECT_EQ(EngineSnapshot(e), before);

                    // Copied before the real play, because hand points into the live seat record.
                    const int card = hand[chosen];
                    ASSERT_TRUE(table.Play(seat, CardName(card), reason));
                    ASSERT_TRUE(e.StateIsOk());
                    played.push_back(uint8_t(card));
                    cardsBySeat[size_t(seat)] = card;
                }
                // The fourth card may have announced the sow, which counts for this trick's winner
                // too.
                referee.SetSows(e.SauAnnounced(), false, kNoCard);
                // Leader and points are taken before CloseTrick moves the table on; the order in
                // which the arguments below are evaluated is not fixed.
                const int leader = table.block().trickLeader;
                const int points = e.PointsInTrick(true);
                EXPECT_EQ(table.CloseTrick(), referee.Winner(cardsBySeat, leader)) << "trick " << trick;
                total += points;
            }
            // Two each of ace 11, ten 10, king 4, queen 3 and jack 2 in four suits make 8 * 30 =
            // 240; nines count nothing, so both decks give the same total.
            EXPECT_EQ(total, 240);
            sows += e.SauAnnounced();
            for (int seat = 0; seat < kSeatCount; ++seat) {
                EXPECT_EQ(table.Held(seat), 0);
                EXPECT_EQ(e.History(seat)->count, int(perHand));
            }
        }
    }
    // At four deals each, this needs at least 26 orders.
    EXPECT_GT(deals, 100);
    // Guards against the sow deals passing without a sow ever being announced.
    EXPECT_GT(sows, 0);
    // The message is built only on failure, so alerts[0] is not read from an empty list.
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
    EXPECT_EQ(alerts.sink.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDecks, SelfPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithoutNines" : "WithNines";
                         });

}  // namespace
