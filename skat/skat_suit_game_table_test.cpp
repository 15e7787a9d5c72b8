// The suit-game table: the class, the game and the minimum bid by the
// number of trumps and what else the hand holds, rows worked out by hand.

#include <gtest/gtest.h>

#include "skat/skat_suit_game_table.h"

namespace {

// One hand with the whole verdict expected for it; the text serves only to name the row when its
// check fails.
struct Row {
    const char* what;
    SuitGameFacts facts;
    SuitGameVerdict verdict;
};

// Sets counts only. The honour flags stay false, so an ace counted here is not the trump ace until
// a row says so; level stays 1, and rounds, summaries, lead and style stay off.
SuitGameFacts Hand(int trumps, int jacks, int aces, int tens) {
    SuitGameFacts h;
    h.trumps = trumps;
    h.jacks = jacks;
    h.aces = aces;
    h.tens = tens;
    h.sideCounts[0] = h.sideCounts[1] = 2;
    // Five trumps leave 1 here, six leave 0, and eight would give -2, hence the clamp. The sizes
    // needn't add up to a real hand for longer trumps, since the table reads them only with five.
    h.sideCounts[2] = 10 - trumps - 4 > 0 ? 10 - trumps - 4 : 0;
    // Stays 3 even when the third suit is empty, so the rows that depend on few side suits must
    // lower it themselves.
    h.suitsHeld = 3;
    return h;
}

// Takes the hand by value and returns the changed copy, so a row can be built in one expression.
// The change has to take its parameter by reference, or its edits would be lost.
template <typename Change>
SuitGameFacts With(SuitGameFacts h, Change change) {
    change(h);
    return h;
}

constexpr SuitGameVerdict kNone{};
// The minimum as it looks after EvaluateSuitGame has filled it in, for a ten-card hand. A
// twelve-card row must spell out its verdict, because the last field is then false.
constexpr SuitGameVerdict kMinimum{1, 32, true, true};

TEST(SkatSuitGameTable, TheTrumpsAndTheRestOfTheHandGiveTheClassAndTheGame) {
    // Many rows come in pairs that differ in one fact, which pins the threshold between them. With
    // five trumps, two jacks and an ace, three tens make aces and tens 4 and give class 32
    // outright; two tens make 3 and give the minimum. Keep both halves of a pair when changing a
    // limit, as one alone doesn't show where it lies.
    const Row rows[] = {
        {"ten trumps, the club jack, the trump ace, leading: grand ouvert",
         With(Hand(10, 4, 1, 0), [](auto& h) { h.clubJack = h.trumpAce = h.leads = true; }), {122, 8}},
        {"the same without the lead: grand hand, Schneider announced",
         With(Hand(10, 4, 1, 0), [](auto& h) { h.clubJack = h.trumpAce = true; }), {26, 8}},
        {"eleven trumps without the club jack", Hand(11, 3, 1, 1), {26, 8}},
        {"nine trumps, no rounds to draw, two jacks: suit hand", Hand(9, 2, 1, 0), {9, 16}},
        {"nine trumps, one round, leading", With(Hand(9, 2, 1, 0), [](auto& h) { h.drawRounds = 1, h.leads = true; }),
         {10, 16}},
        {"nine trumps, three jacks, no trump ace", Hand(9, 3, 0, 1), {2, 16}},
        {"eight trumps, three jacks with the trump ace and another ace",
         With(Hand(8, 3, 2, 0), [](auto& h) { h.trumpAce = true; }), {10, 16}},
        {"eight trumps, three jacks with the trump ace alone",
         With(Hand(8, 3, 1, 0), [](auto& h) { h.trumpAce = true; }), {2, 16}},
        {"eight trumps, two jacks and the trump ace, not leading, two rounds at level 1",
         With(Hand(8, 2, 1, 0), [](auto& h) { h.trumpAce = true, h.drawRounds = 2; }), {2, 16}},
        {"the same at level 2", With(Hand(8, 2, 1, 0), [](auto& h) { h.trumpAce = true, h.drawRounds = 2, h.level = 2; }),
         {1, 16}},
        {"seven trumps, three jacks, three aces without the trump ace, level 2",
         With(Hand(7, 3, 3, 0), [](auto& h) { h.drawRounds = 2, h.level = 2; }), {25, 16}},
        {"the same at level 3", With(Hand(7, 3, 3, 0), [](auto& h) { h.drawRounds = 2, h.level = 3; }), {9, 16}},
        {"seven trumps, two jacks, nothing else at level 4", With(Hand(7, 2, 0, 0), [](auto& h) { h.level = 4; }),
         kNone},
        {"six trumps, three jacks and the trump ace, two suits held",
         With(Hand(6, 3, 1, 0), [](auto& h) { h.trumpAce = true, h.summary0 = 2, h.suitsHeld = 2; }), {1, 16}},
        {"six trumps, a strong summary, a black jack, above style 15",
         With(Hand(6, 1, 0, 0), [](auto& h) { h.summary0 = 3, h.styleAbove15 = true, h.clubJack = true; }), {9, 24}},
        {"six trumps, two jacks, an ace and a ten in two suits, bidding: playable",
         With(Hand(6, 2, 1, 1), [](auto& h) { h.suitsHeld = 2; }), {1, 24}},
        {"six trumps, one jack, no ace, one ten in two suits, bidding: the minimum",
         With(Hand(6, 1, 0, 1), [](auto& h) { h.suitsHeld = 2; }), kMinimum},
        {"six trumps without jacks at level 1", With(Hand(6, 0, 1, 0), [](auto& h) { h.level = 1; }), {1, 32}},
        {"six trumps without jacks at level 3", With(Hand(6, 0, 1, 0), [](auto& h) { h.level = 3; }), kNone},
        {"six trumps, three jacks, no honours, level 3: the minimum",
         With(Hand(6, 3, 0, 0), [](auto& h) { h.level = 3; }), kMinimum},
        {"five trumps, one jack, two aces", Hand(5, 1, 2, 0), {1, 32}},
        {"five trumps, two jacks, ace and three tens, above style 15",
         With(Hand(5, 2, 1, 3), [](auto& h) { h.styleAbove15 = h.styleAbove10 = true, h.summary0 = 2, h.clubJack = true; }),
         {1, 32}},
        {"the same with two tens: the minimum",
         With(Hand(5, 2, 1, 2), [](auto& h) { h.styleAbove15 = h.styleAbove10 = true, h.summary0 = 2, h.clubJack = true; }),
         kMinimum},
        {"five trumps, three jacks, no ace, short side suits: the minimum",
         With(Hand(5, 3, 0, 1), [](auto& h) { h.drawRounds = 2, h.sideCounts[2] = 1; }), kMinimum},
        {"the same with a side suit of three", With(Hand(5, 3, 0, 1), [](auto& h) { h.drawRounds = 2, h.sideCounts[2] = 3; }),
         kNone},
        {"three trumps without the bidding option", With(Hand(3, 1, 2, 2), [](auto& h) { h.styleAbove15 = true; }), kNone},
        {"three trumps with the option above style 15",
         With(Hand(3, 1, 2, 2), [](auto& h) { h.styleAbove15 = h.biddingOption = true; }), kMinimum},
        {"four trumps with the option, ten cards",
         With(Hand(4, 2, 2, 1), [](auto& h) { h.biddingOption = true, h.drawRounds = 1; }), kMinimum},
        {"the same with twelve cards, not above style 15",
         With(Hand(4, 2, 2, 1), [](auto& h) { h.biddingOption = h.twelveCards = true, h.drawRounds = 1; }), kNone},
        {"the same with twelve cards above style 15: the minimum stays in the suit",
         With(Hand(4, 2, 2, 1),
              [](auto& h) { h.biddingOption = h.twelveCards = h.styleAbove15 = h.styleAbove10 = true, h.drawRounds = 1; }),
         {1, 32, true, false}},
        {"two trumps", Hand(2, 1, 4, 0), kNone},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row. The
    // comparison covers all four fields, so a right class with a wrong minimum mark still fails.
    for (const Row& row : rows)
        EXPECT_EQ(EvaluateSuitGame(row.facts), row.verdict) << row.what;
}

}  // namespace
