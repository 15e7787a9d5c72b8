#pragma once
// The analysis engine's card play: fixed chains of rules over the analysis
// record, one per game family and part. The seat to move (offset 130) plays
// exactly one card of its hand: the declarer's from W, a defender's or a
// Ramsch seat's from V. The card goes into the seat's trick slot (and, in a
// null game, its session-order slot), out of the hand and into the
// out-of-play tables. Nothing is searched, except that the defenders' last
// resort may ask the claim test, which plays the game on.
//
// Each routine answers the ChoiceReason of the card it played (its text is
// string 3000 + reason of the choice-reason list), or 0 when it found none.

#include <functional>

#include "skat/skat_records.h"

// Whether the declarer's remaining cards are secure (the claim test); the
// out value names the suit that failed (0 to 3) or 28 for the jacks. The
// defenders' last resort asks it; without one the declarer counts as secure.
using SkatClaimTest = std::function<bool(SkatAnalysis&, int& out)>;

int PlaySuitGameAsDeclarer(SkatAnalysis& a);
int PlayGrandAsDeclarer(SkatAnalysis& a);
int PlaySuitGameAsDefender(SkatAnalysis& a, const SkatClaimTest& claimTest = {});
int PlayGrandAsDefender(SkatAnalysis& a, const SkatClaimTest& claimTest = {});
int PlayNullAsDeclarer(SkatAnalysis& a);
int PlayNullAsDefender(SkatAnalysis& a);
int PlayRamschTurn(SkatAnalysis& a);

// The count of W's master jacks and of a hand's masters of a suit (its
// non-jack cards that form a run from the top over the played cards); rank
// is the first position that breaks the run, 0 when the hand's cards run out.
int CountMasterJacks(const SkatHandRecord& hand, const SkatAnalysis& a);
int CountMastersOfSuit(const SkatHandRecord& hand, const SkatAnalysis& a, int suit, int& rank);

// The reasons the analysis engine gives its cards.
inline constexpr int kAnalysisReasons[] = {1, 9, 16, 20, 21, 26, 29, 35, 37, 38, 39, 47, 55, 57};
