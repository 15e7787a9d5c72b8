#pragma once
// The computer seats' bidding, declaration and discard, worked out on the
// analysis record's working hand W (analysis order, session order for a
// null game once it is declared).

#include "skat/skat_records.h"
#include "skat/skat_value.h"

// The engine's style code of a seat of the Skat style code.
int EngineStyleOfSkatStyle(int style);

struct SkatSeatContext {
    int dealer = 0;
    bool biddingOption = false;
    int style = 9;  // the seat's Skat style code
    int seat = 0;
    SkatValueRules rules;
};

// Values W's declaration: its value as a bid byte and its levels into W,
// the matadors into the record. A trump game worth less than a playable null
// gives way to the null game; a grand's trump suit becomes 5. The matadors
// of a ten-card hand are the estimate of the engine style that values it
// (EstimateMatadorsForBid): the bidder's own on the engine player's road,
// W's level on the analysis engine's, whose scratch seat takes that level.
void WorkingGameValue(SkatAnalysis& a, const SkatValueRules& rules, int estimateStyle);
inline int AnalysisEstimateStyle(const SkatHandRecord& w) { return w.level; }

// The game W supports and the highest bid it reaches (W's value).
void EvaluateForBidding(SkatAnalysis& a, const SkatSeatContext& context);
// The declarer's game over its twelve cards (the skat in W's places 0 and
// 1): the play kind, the hand flag and the game in W, two cards laid away
// into W's places 0 and 1 with their points booked; or no game (play kind
// 255, hand game 7).
void DeclareGameAnalysis(SkatAnalysis& a, const SkatSeatContext& context);

class SkatStrategy5;
// The same two through the engine player's tables, for the seats whose
// style chooses its game there: the bid limit into W, and the declaration
// over the twelve cards.
void EngineEvaluateBid(SkatAnalysis& a, SkatStrategy5& engine, const SkatSeatContext& c);
void EngineDeclare(SkatAnalysis& a, SkatStrategy5& engine, const SkatSeatContext& c);

// W sorted and counted, with the trump suit of its most cards.
void PrepareWorkingHand(SkatHandRecord& w);

// Parts of the declaration, shared by the analysis engine's road and the
// engine player's road.
// A hand game chosen in the bidding is declared as it is: true when so.
bool KeepBiddingDeclaration(SkatAnalysis& a);
// The bidding choice as the declaration found it.
struct KeptBiddingChoice {
    int flags, trumpSuit, level, nullVariant;
};
// Bolder evaluations one level at a time, then the kept trump suit: true
// when W's game reaches the bid.
bool ReachBidBoldly(SkatAnalysis& a, const SkatSeatContext& c, const KeptBiddingChoice& kept, int bid);
// No game reaches the bid: the declarer gives up.
void GiveUpGame(SkatAnalysis& a);
// Lays two cards away for W's game and books their points to the declarer.
void LayAwayForGame(SkatAnalysis& a, const SkatSeatContext& c);
// A null ouvert whose bid a covered null reaches, with no safe suit, is played covered.
void CheckNullOuvert(SkatAnalysis& a, int bid, const SkatValueRules& rules);
// W's value as a bid.
int DecodedValue(const SkatHandRecord& w, const SkatValueRules& rules);
// Only the kind bits of a trump game; a null game loses the hand of its variant.
void ReduceDeclaredFlags(SkatHandRecord& w);
// W to session order, sorted: the null game's order.
void ToNullOrder(SkatAnalysis& a);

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
