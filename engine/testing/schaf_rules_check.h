#pragma once
// The rules of the called ace, written apart from the engine's: which card a
// hand may play in a called game once the referee's order says what follows.

#include <cstdint>
#include <span>

#include "engine/testing/trick_referee.h"

struct CalledAceTurn {
    int calledSuit = -1;        // -1: no ace called, nothing more to check
    bool calledAceVariant = true;  // the called-ace variant (the partner cards' game is the other)
    bool freeCalledSuit = false;
    bool noLeadOfCalledSuit = false;
    bool caller = false;        // the hand is the caller's
    bool ledBefore = false;     // the called suit was led in an earlier trick, or this is the last
};

// May a hand play the card (led is kNoCard when it leads), under the order of
// the referee and the called ace's rules.
bool CalledAceAllows(const TrickReferee& referee, std::span<const uint8_t> hand, int led, int card,
                     const CalledAceTurn& turn);
