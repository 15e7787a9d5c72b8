/*
 * Judges tricks from a table that gives each card a number in the chosen game. One of the three
 * game setters picks the table and must succeed first; later answers go through Strength, which
 * lays the sows over those numbers. MayPlay compares groups, and Winner applies Beats round the
 * trick. Without a table no card is trump and none beats another.
 */
#include "engine/testing/trick_referee.h"

#include <algorithm>
#include <vector>

namespace {

// The order written for the kind and suit; a kind written with one order
// only plays it whatever suit it is given.
const ExpectedOrder* FindOrder(const std::vector<ExpectedOrder>& orders, GameKind kind, int trumpSuit) {
    const ExpectedOrder* found = nullptr;
    const ExpectedOrder* onlyOrder = nullptr;
    int written = 0;
    for (const ExpectedOrder& order : orders) {
        if (order.kind != KindOf(kind))
            continue;
        ++written;
        onlyOrder = &order;
        if (order.trumpSuit == trumpSuit)
            found = &order;
    }
    if (written == 1)
        found = onlyOrder;
    return found;
}

}  // namespace

bool TrickReferee::SetGame(GameKind kind, int trumpSuit, bool withoutNines) {
    // Static, because order_ keeps a pointer into these tables after the call returns.
    static const std::vector<ExpectedOrder> kOrders[2] = {ExpectedOrders(false), ExpectedOrders(true)};
    order_ = FindOrder(kOrders[withoutNines ? 1 : 0], kind, trumpSuit);
    return order_ != nullptr;
}

bool TrickReferee::SetSchafGame(GameKind kind, int trumpSuit) {
    static const std::vector<ExpectedOrder> kOrders = SchafExpectedOrders();
    order_ = FindOrder(kOrders, kind, trumpSuit);
    return order_ != nullptr;
}

bool TrickReferee::SetSkatGame(int gameCode) {
    static const std::vector<ExpectedOrder> kOrders = SkatExpectedOrders();
    GameKind kind = 0;
    // The order of the tests matters: any null bit hides the suit bits, and a suit bit hides 0x10.
    // Of several suit bits the lowest counts, so 0x0C gives 0x04.
    if ((gameCode & 0x1E00) != 0)
        kind = 0x200;  // null in every variant
    else if ((gameCode & 0x0F) != 0)
        kind = GameKind(gameCode & -gameCode & 0x0F);  // the suit bit
    else if ((gameCode & 0x10) != 0 || (gameCode & 0x4000) != 0)
        kind = 0x10;
    order_ = nullptr;
    for (const ExpectedOrder& order : kOrders)
        if (order.kind == kind)
            order_ = &order;
    // House rules left from an earlier game would otherwise shift Skat cards; the other two
    // setters keep them.
    sow_ = superSow_ = secondHeartTenHigh_ = false;
    return order_ != nullptr;
}

void TrickReferee::SetSows(bool sow, bool superSow, int superSowCard) {
    sow_ = sow;
    superSow_ = sow && superSow;
    superSowCard_ = superSowCard;
}

int TrickReferee::Strength(int card) const {
    if (order_ == nullptr || !IsCard(card))
        return -1;
    const int strength = order_->strength[size_t(card)];
    // Side cards return before the sows are looked at, so a diamond ace that is no trump in this
    // game stays a side card.
    if (strength <= kSideTop)
        return strength;
    if (superSow_ && card == superSowCard_)
        return 102;
    if (sow_ && card == kDiamondAce)
        return 101;
    return strength;
}

bool TrickReferee::Beats(int b, int a) const {
    if (a == b) {
        const bool heartTensOnTop = order_ != nullptr && order_->strength[kHeartTen] == 100;
        return a == kHeartTen && heartTensOnTop && secondHeartTenHigh_;
    }
    if (IsTrump(a) != IsTrump(b))
        return IsTrump(b);
    if (!IsTrump(a) && SuitOf(a) != SuitOf(b))
        return false;
    return Strength(b) > Strength(a);
}

bool TrickReferee::MayPlay(std::span<const uint8_t> hand, int led, int card) const {
    if (!IsCard(card) || std::find(hand.begin(), hand.end(), uint8_t(card)) == hand.end())
        return false;
    if (!IsCard(led) || Group(card) == Group(led))
        return true;
    // Groups decide, not printed suits: where the heart ten is trump, a hand with no other heart
    // may play anything on a led heart ace.
    return std::none_of(hand.begin(), hand.end(),
                        [&](uint8_t held) { return IsCard(held) && Group(held) == Group(led); });
}

int TrickReferee::Winner(std::span<const int> cards, int leader) const {
    const int seats = int(cards.size());
    int winner = leader;
    for (int k = 1; k < seats; ++k) {
        // Wraps by the number of cards: in a three-card trick led by seat 2, seat 0 comes next.
        const int seat = (leader + k) % seats;
        if (Beats(cards[size_t(seat)], cards[size_t(winner)]))
            winner = seat;
    }
    return winner;
}
