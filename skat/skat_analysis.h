#pragma once
// The bookkeeping of the analysis record: hands and their counts, cards
// played out of a hand, the cards out of play, voids, trick points. Cards
// are in analysis order in trump games and in session order in a null game
// (the hands and the trick at trickInHandOrder).

#include "skat/skat_records.h"

// Whether a record is in the null game's order.
bool IsNullPlay(const SkatAnalysis& a);

// W's twelve places to session or analysis order. Converting W to analysis
// order is only right once per evaluation, announced by cardCount = 22: a
// second conversion is refused (a beep), so the cards are never scrambled.
void WorkingHandToSessionOrder(SkatAnalysis& a);
bool WorkingHandToAnalysisOrder(SkatAnalysis& a);
void HandToSessionOrder(SkatHandRecord& hand);

// Sorts a hand ascending: places 2 to 11 when place 0 is empty, else all twelve.
void SortHand(SkatHandRecord& hand);
// Suit counts, ace, ten and jack masks and numbers over the twelve places.
void CountAcesAndTens(SkatHandRecord& hand);
void CountJacks(SkatHandRecord& hand);
// The suit with the most non-jack cards (ties to the higher suit) becomes trump.
void ChooseTrumpSuit(SkatHandRecord& hand);
// Bit 4 of the ace and ten masks: the trump suit's ace or ten is held.
void MarkTrumpHonours(SkatHandRecord& hand);
// Makes a suit the trump suit: its count and honours.
void SetTrumpSuitOf(SkatHandRecord& hand, int suit);
// The trump count: jacks and the trump suit's other cards.
int TrumpCountOf(const SkatHandRecord& hand);
int CardCountOf(const SkatHandRecord& hand);

// A card goes out of play: its bit in both out-of-play tables.
void MarkCardGone(SkatAnalysis& a, int card);
// Removes the card at a place (0 to 11) of a hand and closes up; false when
// the place is empty.
bool RemoveCardAt(SkatHandRecord& hand, int place);
int FindCard(const SkatHandRecord& hand, int card);  // its place, or -1
// Moves the card at a one-based place of W to place 0, the cards before it
// moving up one place.
void MoveCardToSkat(SkatHandRecord& hand, int place);

// Plays the card at a place (2 to 11) of a hand for the seat to move: out of
// play, into the trick, out of the hand. Returns the card (hand order).
int PlayCardFromSlot(SkatAnalysis& a, SkatHandRecord& hand, int place);
// Voids shown by the card the seat to move just played.
void RecordVoids(SkatAnalysis& a);
// Adds the points of the first count cards of the trick (analysis order) to
// a party: 0 the declarer's side, 1 the defenders, 2 the third seat (in a
// Ramsch the seats 0 to 2). Returns the points.
int AddTrickPoints(SkatAnalysis& a, int count, int party);
