#pragma once
// The value of a Skat game: matadors with or without, the levels of game,
// hand, Schneider, Schwarz, announcements and ouvert, the base values of the
// suits, grand, grand ouvert and null; and how the card points of a finished
// game turn that into the value entered.

#include "skat/skat_records.h"

struct SkatValueRules {
    bool grandBase24 = true;    // a grand counts 24, else 20
    int grandOuvertValue = 36;  // 24, 30 or 36
    bool schneiderAt91 = false;
    int SchneiderPoints() const { return schneiderAt91 ? 91 : 90; }
};

struct SkatGameValue {
    int value = 17;
    int levels = 0;
    int matadors = 0;  // with the game level
    int flags = 0;     // the flags valued: a suit game or null, whichever is worth more
};

// Matadors plus the game level for a suit game or a grand held in the hand's
// twelve places (analysis order); 0 for any other game.
int CountMatadorsWithGame(const SkatHandRecord& hand, int flags, int trumpSuit);

// The matadors (with the game level) a bidder counts on for a suit game
// over ten cards, before the skat is seen: a hand without jacks, or with the
// diamond jack alone, expects the skat to bring some of the missing jacks.
// engineStyle is the engine style code of the seat that values the hand
// (its level is (code - 1) mod 5 + 1); a twelve-card hand keeps m.
int EstimateMatadorsForBid(const SkatHandRecord& hand, int flags, int engineStyle, int m);

// The value of a declaration over the hand. Flags holding both a trump game
// and null are valued both ways; the greater wins, the trump game on a tie.
// With an engine style code the matadors are the bidder's estimate.
SkatGameValue ValueOfDeclaration(const SkatHandRecord& hand, int flags, int nullVariant, int trumpSuit,
                                 const SkatValueRules& rules, int estimateStyle = 0);

// The null game's value by its variant: 23, 35, 46 or 59.
int NullGameValue(int nullVariant);

// The end of a game played out: the declarer's card points (with the skat),
// whether each side took a trick.
struct SkatPlayResult {
    int declarerPoints = 0;
    bool declarerTookTrick = true;
    bool defendersTookTrick = true;
};

struct SkatFinalValue {
    int value = 0;   // positive; the levels times the base value
    int levels = 0;
    int base = 0;
    bool won = false;
};

// Schneider and Schwarz added to the levels, or the game lost.
SkatFinalValue FinalGameValue(const SkatGameValue& dealt, int flags, const SkatPlayResult& play,
                              const SkatValueRules& rules);

// The value entered for the declarer: a won game its value; a game whose
// value falls short of the bid is lost at the lowest multiple of its base
// value that reaches the bid; a lost game counts double. steps receives the
// base values added to reach the bid.
int EnteredGameValue(const SkatFinalValue& final, int bid, int& steps);
