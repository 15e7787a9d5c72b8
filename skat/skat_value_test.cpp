// Game values: the worked examples of the official rules, the house rules,
// and how a finished game's points turn into the value entered.

#include <gtest/gtest.h>

#include "skat/skat_cards.h"
#include "skat/skat_value.h"
#include "skat/testing/skat_cards_notation.h"

namespace {

// A hand record holding the cards named (up to twelve), in analysis order.
SkatHandRecord Hand(std::string_view cards) {
    // Zeroed first, so places without a named card stay 0 and count as empty. Jack, ace and trump
    // counts are not filled in, which is enough for counting matadors but not for
    // EstimateMatadorsForBid.
    SkatHandRecord hand{};
    const std::vector<int> list = SkatCards(cards);
    // The notation yields session codes, while the matador count searches for analysis codes, so
    // each card is converted.
    for (size_t i = 0; i < list.size() && i < 12; ++i)
        hand.places[i] = uint8_t(ToAnalysisCard(list[i]));
    return hand;
}

// The defaults: grand at 24, grand ouvert at 36, Schneider from 90 points.
const SkatValueRules kOfficial{};

// The defaults let a row write {70} for a game in which both sides took a trick.
struct Played {
    int points;
    bool declarerTrick = true;
    bool defenderTrick = true;
};

// The value entered for the declarer of a game over the hand (with its skat).
int Entered(std::string_view cards, int flags, int trumpSuit, Played played, int bid,
            const SkatValueRules& rules = kOfficial, int* steps = nullptr) {
    const SkatHandRecord hand = Hand(cards);
    // No estimate style is passed, so the matadors are counted from the cards and not guessed as a
    // bidder would.
    const SkatGameValue dealt = ValueOfDeclaration(hand, flags, kNullPlain, trumpSuit, rules);
    const SkatFinalValue final = FinalGameValue(
        dealt, flags, SkatPlayResult{played.points, played.declarerTrick, played.defenderTrick}, rules);
    // EnteredGameValue needs a variable to write to even when the caller does not ask for the
    // steps.
    int ignored = 0;
    return EnteredGameValue(final, bid, steps != nullptr ? *steps : ignored);
}

TEST(SkatGameValue, TheWorkedExamplesOfTheOfficialRules) {
    struct Row {
        const char* name;
        const char* cards;
        int flags, trumpSuit;
        Played played;
        int bid;
        int entered;
    };
    // Clubs with 2 are 3 levels of 12, so 36 won and -72 lost. With 3 they are 48, short of a bid
    // of 50, so 60 is doubled to -120. A hand with no trump at all lacks all eleven, making 12
    // levels and 144; the club ace ends that run after the four jacks, leaving 5 levels and 60.
    // The grands pass suit 5, which a grand ignores.
    const Row rows[] = {
        {"clubs with 2", "CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {70}, 18, 36},
        {"hearts without 1", "SJ HA HT HK H9 CA D7 D8 S7 S8", kFlagSuit, 1, {70}, 18, 20},
        {"grand with 4", "CJ SJ HJ DJ CA CT HA S7 D7 D8", kFlagGrand, 5, {70}, 18, 120},
        {"grand with 4, Schneider", "CJ SJ HJ DJ CA CT HA S7 D7 D8", kFlagGrand, 5, {95}, 18, 144},
        {"spades hand with 1, Schneider announced and made", "CJ HJ SA ST SK S9 HA D7 D8 C7",
         kFlagSuit | kFlagHand | kFlagSchneider, 2, {95}, 18, 55},
        {"clubs with 2, lost", "CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {50}, 18, -72},
        {"clubs with 3 overbid against 50", "CJ SJ HJ CA C9 HA HT S7 D7 D8", kFlagSuit, 3, {70}, 50, -120},
        {"clubs with 1 against 27", "CJ HJ CA C9 C8 HA HT S7 D7 D8", kFlagSuit, 3, {70}, 27, -72},
        {"clubs without 4, no trump at all", "HA HT HK SA ST SK DA DT DK H7", kFlagSuit, 3, {70}, 18, 144},
        {"clubs without 4 and the club ace", "CA HT HK SA ST SK DA DT DK H7", kFlagSuit, 3, {70}, 18, 60},
        {"schwarz unannounced, won", "CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {120, true, false}, 18, 60},
        {"lost without a trick", "CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {0, false, true}, 18, -120},
        {"Schneider announced, missed", "CJ HJ SA ST SK S9 HA D7 D8 C7",
         kFlagSuit | kFlagHand | kFlagSchneider, 2, {80}, 18, -110},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Entered(row.cards, row.flags, row.trumpSuit, row.played, row.bid), row.entered) << row.name;
}

TEST(SkatGameValue, NullGamesHaveTheirFixedValues) {
    // The cards do not matter to a null value; the variant alone selects it.
    const SkatHandRecord hand = Hand("D7 D8 H7 H9 S7 S8 C7 C8 C9 CT");
    const int variants[4][2] = {{kNullPlain, 23}, {kNullHand, 35}, {kNullOuvert, 46}, {kNullOuvertHand, 59}};
    for (const auto& [variant, value] : variants)
        EXPECT_EQ(ValueOfDeclaration(hand, kFlagNull, variant, 0, kOfficial).value, value);
    // A hand fit for both a suit game and null is valued at the greater.
    const SkatGameValue both =
        ValueOfDeclaration(Hand("CJ D7 H7 H9 S7 S8 C7 C8 C9 D8"), kFlagSuit | kFlagNullPlayable, kNullOuvertHand, 0, kOfficial);
    // The suit game is diamonds with 1, 2 levels of 9 or 18, so the null at 59 wins and the suit
    // flag must be gone from the result.
    EXPECT_EQ(both.value, 59);
    EXPECT_EQ(both.flags & kFlagSuit, 0);
}

TEST(SkatGameValue, HouseRulesChangeTheValue) {
    const char* fourJacks = "CJ SJ HJ DJ CA CT HA HT SA ST";
    const SkatHandRecord hand = Hand(fourJacks);
    struct Row {
        int grandOuvertValue;
        int flags;
        int value;
    };
    // 360 and 300 are ten levels of 36 and 30, but 264 is eleven of 24, since the extra level for
    // ouvert comes with that setting alone.
    const Row rows[] = {
        {36, 122, 360}, {30, 122, 300}, {24, 122, 264},
        // Ouvert alone, two matadors: three levels, one more when grand ouvert counts 24.
        {36, kFlagGrand | kFlagOuvert, 108},
    };
    for (const Row& row : rows) {
        SkatValueRules rules;
        rules.grandOuvertValue = row.grandOuvertValue;
        // The conditional makes a temporary copy in either case; binding it to a const reference
        // keeps it alive to the end of the loop body.
        const SkatHandRecord& used = row.flags == 122 ? hand : Hand("CJ SJ CA CT HA HT SA ST DA DT");
        EXPECT_EQ(ValueOfDeclaration(used, row.flags, 0, 5, rules).value, row.value) << row.grandOuvertValue;
    }
    SkatValueRules twentyFour;
    twentyFour.grandOuvertValue = 24;
    // Three levels plus one for ouvert, times 24.
    EXPECT_EQ(ValueOfDeclaration(Hand("CJ SJ CA CT HA HT SA ST DA DT"), kFlagGrand | kFlagOuvert, 0, 5, twentyFour).value,
              96);
    SkatValueRules twenty;
    twenty.grandBase24 = false;
    // Five levels at the lower base of 20.
    EXPECT_EQ(Entered(fourJacks, kFlagGrand, 5, {70}, 18, twenty), 100);

    // Schneider at 91: 90 points are Schneider only without the option.
    SkatValueRules at91;
    at91.schneiderAt91 = true;
    // Clubs with 2 are 3 levels; Schneider makes them 4, so 48 shows that it was counted and 36
    // that it was not.
    EXPECT_EQ(Entered("CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {90}, 18), 48);
    EXPECT_EQ(Entered("CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {90}, 18, at91), 36);
    EXPECT_EQ(Entered("CJ SJ CA CT C9 HA HT S7 D7 D8", kFlagSuit, 3, {91}, 18, at91), 48);
}

TEST(SkatGameValue, AnOverbidGameCountsTheLowestMultipleThatReachesTheBid) {
    struct Row {
        const char* cards;
        int points;
        int bid;
        int entered;
        int steps;
    };
    // The game is worth 4 levels of 12. Against 97 it climbs 60, 72, 84, 96, 108, which is five
    // steps. An overbid game enters the same -120 whether the play was won or lost, and a bid
    // equal to the value is not overbid.
    const Row rows[] = {
        {"CJ SJ HJ CA C9 HA HT S7 D7 D8", 70, 50, -120, 1},  // 48 won, bid 50
        {"CJ SJ HJ CA C9 HA HT S7 D7 D8", 50, 50, -120, 1},  // 48 lost, bid 50
        {"CJ SJ HJ CA C9 HA HT S7 D7 D8", 70, 97, -2 * 108, 5},  // 2v < b
        {"CJ SJ HJ CA C9 HA HT S7 D7 D8", 70, 48, 48, 0},
    };
    for (const Row& row : rows) {
        // Starts at -1 so that a count of 0 proves the function wrote it.
        int steps = -1;
        EXPECT_EQ(Entered(row.cards, kFlagSuit, 3, {row.points}, row.bid, kOfficial, &steps), row.entered) << row.bid;
        EXPECT_EQ(steps, row.steps) << row.bid;
    }
}

TEST(SkatGameValue, MatadorsCountFromTheClubJackDown) {
    struct Row {
        const char* cards;
        int flags, suit;
        int matadors;  // with the game level
    };
    // Short hands are enough, as the missing cards end or extend the run. The diamond seven is the
    // last of eleven trumps, so ten are missing above it and the result is 11; holding all eleven
    // gives 12 and tests the end of the list.
    const Row rows[] = {
        {"CJ SJ HJ DJ", kFlagGrand, 5, 5},
        {"HJ", kFlagGrand, 5, 3},            // without 2
        {"CJ SJ HJ DJ DA DT DK DQ D9 D8 D7", kFlagSuit, 0, 12},  // with 11
        {"D7", kFlagSuit, 0, 11},            // without 10
        {"CJ", 0, 5, 0},                     // no trump game
    };
    for (const Row& row : rows)
        EXPECT_EQ(CountMatadorsWithGame(Hand(row.cards), row.flags, row.suit), row.matadors) << row.cards;
}

}  // namespace
