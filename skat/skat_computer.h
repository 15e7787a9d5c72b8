#pragma once
// The computer seats' bidding, declaration and discard, worked out on the
// analysis record's working hand W (analysis order, session order for a
// null game once it is declared).

#include "skat/skat_records.h"
#include "skat/skat_value.h"

struct SkatSeatContext {
    int dealer = 0;
    bool biddingOption = false;
    int style = 9;  // the seat's Skat style code
    int seat = 0;
    SkatValueRules rules;
};

// Values W's declaration: its value as a bid byte and its levels into W,
// the matadors into the record. A trump game worth less than a playable null
// gives way to the null game; a grand's trump suit becomes 5.
void WorkingGameValue(SkatAnalysis& a, const SkatValueRules& rules);

// The game W supports and the highest bid it reaches (W's value).
void EvaluateForBidding(SkatAnalysis& a, const SkatSeatContext& context);
// The declarer's game over its twelve cards (the skat in W's places 0 and
// 1): the play kind, the hand flag and the game in W, two cards laid away
// into W's places 0 and 1 with their points booked; or no game (play kind
// 255, hand game 7).
void DeclareGameAnalysis(SkatAnalysis& a, const SkatSeatContext& context);

// Parts of the evaluation, for the tests.
int ChooseSuitOrGrand(SkatAnalysis& a, int pass, const SkatSeatContext& context, bool& handBid);
int ChooseGrandLevel(const SkatHandRecord& w, int fallback, int pass);
void RateNullHand(SkatAnalysis& a, const SkatSeatContext& context);
int CountPlainSuits(const SkatHandRecord& w);
int PlainSuitsAfterDiscard(const SkatHandRecord& w);

// The discards: each lays exactly two of W's twelve sorted cards away into
// places 0 and 1 and leaves the other ten sorted after them.
void DiscardForSuitGame(SkatAnalysis& a, int style);
void DiscardForGrand(SkatAnalysis& a, int style);
void DiscardForNull(SkatAnalysis& a);
void DiscardForNullSimple(SkatAnalysis& a);
