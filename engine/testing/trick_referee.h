#pragma once
// A referee for tricks that never asks the engine. The cards of each game and
// their order come from the orders written out by hand (expected_orders); the
// house rules that move cards within them (the second heart ten, the sow and
// the super sow) are applied on top. The self-play checks and the tests judge
// every trick by it: which cards a hand may play, and who takes the trick.

#include <cstdint>
#include <span>

#include "engine/cards.h"
#include "engine/testing/expected_orders.h"

class TrickReferee {
public:
    // The game to judge. Which suit is trump follows from the kind alone,
    // except in the solos played in a chosen suit, which name it; false when
    // no order is written for the game (such a solo without a suit, or an
    // unknown kind), and nothing can be judged.
    bool SetGame(GameKind kind, int trumpSuit, bool withoutNines);
    // The same among the Schafkopf orders.
    bool SetSchafGame(GameKind kind, int trumpSuit);
    // A Skat game by its game code: a suit game, grand or Ramsch (the jacks
    // alone are trumps), null (no trumps, the ten below the jack); false for
    // a code that names none of them.
    bool SetSkatGame(int gameCode);
    // The house rule that lets the second of two heart tens win, where the
    // heart tens are the highest trumps.
    void SetSecondHeartTenHigh(bool on) { secondHeartTenHigh_ = on; }
    // The sow (both diamond aces above every trump) and the super sow (the
    // super-sow card above them) once they have been announced.
    void SetSows(bool sow, bool superSow, int superSowCard);

    const ExpectedOrder* Order() const { return order_; }
    bool IsTrump(int card) const { return Strength(card) > kSideTop; }
    int Group(int card) const { return IsTrump(card) ? kTrumpGroup : SuitOf(card); }
    // Does b, played after a, take the trick from it?
    bool Beats(int b, int a) const;
    // A hand may play a card it holds that follows the led card's group, or
    // any card it holds when it has none of that group. led is kNoCard for
    // the first card of a trick.
    bool MayPlay(std::span<const uint8_t> hand, int led, int card) const;
    // The seat whose card takes a full trick; cards by seat, one per seat
    // of the table (four, or three in Skat).
    int Winner(std::span<const int> cards, int leader) const;

private:
    static constexpr int kSideTop = 50;  // side cards count from 50 down, trumps from 100
    int Strength(int card) const;

    const ExpectedOrder* order_ = nullptr;
    bool secondHeartTenHigh_ = false;
    bool sow_ = false;
    bool superSow_ = false;
    int superSowCard_ = kNoCard;
};
