#include "engine/testing/schaf_rules_check.h"

#include <algorithm>

bool CalledAceAllows(const TrickReferee& referee, std::span<const uint8_t> hand, int led, int card,
                     const CalledAceTurn& turn) {
    if (!referee.MayPlay(hand, led, card))
        return false;
    if (turn.calledSuit < 0 || turn.calledSuit > 3)
        return true;
    const int suit = turn.calledSuit;
    const int ace = suit * 8 + 8;
    const bool leads = !IsCard(led);
    const auto ofCalledSuit = [&](int c) { return IsCard(c) && referee.Group(c) == suit; };
    const int count = int(std::count_if(hand.begin(), hand.end(), ofCalledSuit));
    const bool holdsAce = std::find(hand.begin(), hand.end(), uint8_t(ace)) != hand.end();
    const int held = int(std::count_if(hand.begin(), hand.end(), [](uint8_t c) { return IsCard(c); }));
    if (leads && turn.noLeadOfCalledSuit && turn.caller && ofCalledSuit(card) && !turn.ledBefore && count < held)
        return false;
    if (turn.freeCalledSuit || !ofCalledSuit(card))
        return true;
    const bool follows = !leads && std::any_of(hand.begin(), hand.end(), [&](uint8_t c) {
                             return IsCard(c) && referee.Group(c) == referee.Group(led);
                         });
    if (!leads && !follows && card == ace)
        return turn.ledBefore;  // the called ace goes off only once its suit was led
    if (!leads && !ofCalledSuit(led)) {
        // The caller keeps his only card of the called suit (not in the called-ace variant).
        return !( !turn.calledAceVariant && turn.caller && !turn.ledBefore && count == 1);
    }
    // The first round of the called suit takes the ace, unless it may run away.
    if (holdsAce && count != 1 && (count < 4 || !turn.calledAceVariant) && card != ace)
        return false;
    return true;
}
