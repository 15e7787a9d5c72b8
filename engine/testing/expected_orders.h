#pragma once
// The card order of every game kind, written out by hand from the rules: the
// trumps and each side suit, strongest first. Tests hold the engine to it.

#include <array>
#include <string>
#include <vector>

#include "engine/cards.h"

struct ExpectedOrder {
    GameKind kind;
    int trumpSuit;                    // 4 for the kinds without a trump suit
    std::string trumps;               // strongest first
    std::array<std::string, 4> sides; // per suit, strongest first; empty for none
    // Trumps 100 downwards, side cards 50 downwards, -1 for a card of no list.
    std::array<int, 33> strength{};
    std::string Name() const;
};

// Every kind with every trump suit it can have; without nines the nines are gone.
std::vector<ExpectedOrder> ExpectedOrders(bool withoutNines);
// The same for Schafkopf's 32 cards; its beg is written under the ace solo's bit.
std::vector<ExpectedOrder> SchafExpectedOrders();

// The Skat games, with the 32 cards from the seven up: the four suit games
// (kind: the game code's suit bit), grand (0x10; Ramsch plays its order) and
// null (0x200).
std::vector<ExpectedOrder> SkatExpectedOrders();

inline bool ExpectedIsTrump(const ExpectedOrder& order, int card) { return order.strength[size_t(card)] > 50; }
