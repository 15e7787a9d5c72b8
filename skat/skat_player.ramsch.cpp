// Ramsch: every seat plays for itself and takes as few card points as it
// can, with the four jacks the only trumps. The choice rests on a summary of
// the seat's suits: the cards bound to take a trick and the ones that can
// still duck under a higher card out.

#include <algorithm>

#include "skat/skat_player.h"

namespace {

// Picks a Ramsch seat's card so as to lose tricks, or to take them while they are cheap.
// PlayRamschCard first makes both other seats opponents in the seat view, then branches:
// RamschLead for the leader, RamschFollow when the led group is held, RamschDiscard otherwise.
// Lead and discard weigh the suits through RamschSuitSummary, while following compares the hand
// with the card winning so far. The rules read the seat from block_.actingSeat and count on each
// group lying in the hand from its lowest card to its highest.
constexpr int kIndexReason = 35;
constexpr int kGiveUpReason = 47;
constexpr int kJackMask = 3;  // the jacks' entry of a seat's rank masks

// The card's place in its suit: 1 the seven .. 8 the ace.
int Position(int card) { return (card - 1) % 8 + 1; }
constexpr int kQueenPosition = 5, kKingPosition = 6, kTenPosition = 7, kAcePosition = 8;

}  // namespace

// For a held suit, forced is its card count when even the lowest card has nothing higher out, else
// 0; safe is 0 to 2, judged on the two lowest cards; duck is 1 when the lowest can be beaten. With
// seven and nine held and the other five out, forced is 0, safe 2 and duck 1. The entry after
// clubs totals the held suits.
SkatStrategy1::RamschSummary SkatStrategy1::RamschSuitSummary(int s) const {
    RamschSummary r{};
    for (int suit = kDiamonds; suit <= kClubs; ++suit) {
        const int n = Held(s, suit);
        if (n == 0) {
            // Callers read forced == 0 as held and able to duck, so this mark has to differ from
            // 0. The continue also keeps it out of the totals.
            r.forced[suit] = kRamschNotHeld;
            continue;
        }
        const int first = FirstIndexOfGroup(s, suit);
        const int out = CardsOfGroupOutstanding(suit);
        const int lowOut = HigherCardsOut(s, CardAt(s, first));
        if (out == 0 || lowOut == 0)
            r.forced[suit] = int16_t(n);
        r.safe[suit] = int16_t((lowOut > 1 ? 1 : 0) +
                               (n > 1 && out > 2 && HigherCardsOut(s, CardAt(s, first + 1)) > 2 ? 1 : 0));
        r.duck[suit] = int16_t(lowOut > 0 ? 1 : 0);
        r.forced[kClubs + 1] = int16_t(r.forced[kClubs + 1] + r.forced[suit]);
        r.safe[kClubs + 1] = int16_t(r.safe[kClubs + 1] + r.safe[suit]);
        r.duck[kClubs + 1] = int16_t(r.duck[kClubs + 1] + r.duck[suit]);
    }
    return r;
}

bool SkatStrategy1::PlayRamschCard(int seat) {
    // The party lists hold the three seats as one party; in Ramsch every
    // seat plays for itself, and the two others are its opponents.
    SeatView& view = live_.view;
    std::fill(std::begin(view.partners), std::end(view.partners), int16_t(kNoSeat));
    std::fill(std::begin(view.opponents), std::end(view.opponents), int16_t(kNoSeat));
    view.opponents[0] = int16_t(NextSeat(seat));
    view.opponents[1] = int16_t(PreviousSeat(seat));
    view.opponentCount = 2;
    if (seat == block_.trickLeader)
        return RamschLead();
    const int win = WinningCardSoFar();
    if (HoldsLedGroup(seat))
        return RamschFollow(LeaderCard(), win);
    return RamschDiscard(win);
}

bool SkatStrategy1::RamschLead() {
    const int s = block_.actingSeat;
    const int jacks = Held(s, kTrumpGroup);
    const int jacksOut = TrumpsOut();
    if (jacks > 0 && jacksOut > 1 && GetsThrough(kTrumpGroup))
        return PlayCardOfGroup(s, kTrumpGroup);
    const RamschSummary r = RamschSuitSummary(s);
    // A lone low card is led while it can still duck.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0 && Held(s, suit) == 1 && Position(LowestHeld(s, suit)) <= kKingPosition)
            return PlayCard(s, FirstIndexOfGroup(s, suit), kIndexReason);
    // The one jack still out is higher than the seat's lowest, so that jack can lose to it.
    if (jacks > 0 && jacksOut == 1 && HigherCardsOut(s, LowestHeld(s, kTrumpGroup)) == 1)
        return PlayCardOfGroup(s, kTrumpGroup);
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0 && r.safe[suit] > 0 && CardsOfGroupOutstanding(suit) > 2)
            return PlayCard(s, FirstIndexOfGroup(s, suit), kIndexReason);
    // Suits with more than two cards out were led above, so here exactly two are out, and both
    // beat the lowest card held.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0 && r.safe[suit] > 0)
            return LeadLowOrSecond(s, suit);
    // With safe at 0 here, exactly one card out beats the lowest.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0 && r.duck[suit] > 0)
            return LeadLowOrSecond(s, suit);
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0)
            return PlayCard(s, FirstIndexOfGroup(s, suit), kIndexReason);
    // Reached when each suit held is forced, or when only jacks are left.
    return TryLeadStrategies() || PlayLowestSideCard(s) || PlayCardOfGroup(s, kTrumpGroup);
}

// The lowest card of the suit, or the one above it when both duck as well.
bool SkatStrategy1::LeadLowOrSecond(int s, int suit) {
    const int first = FirstIndexOfGroup(s, suit);
    // Equal counts mean no card out lies between the two: with eight and nine held and queen and
    // king out, both count 2 and the nine is led. The Held test comes first so that first + 1
    // stays inside the suit.
    const bool second = Held(s, suit) > 1 &&
                        HigherCardsOut(s, CardAt(s, first)) == HigherCardsOut(s, CardAt(s, first + 1));
    return PlayCard(s, second ? first + 1 : first, kIndexReason);
}

// Needs a card of the led group in hand, which PlayRamschCard has checked.
bool SkatStrategy1::RamschFollow(int led, int win) {
    const int s = block_.actingSeat;
    const int l = CardGroup(led);
    if (IsTrump(led))
        return RamschFollowJack(win);
    const int n = Held(s, l);
    if (n == 1)
        return PlayCardOfGroup(s, l);
    const int pts = PointsInTrick(false);
    const int first = FirstIndexOfGroup(s, l), last = LastIndexOfGroup(s, l);
    auto loses = [&](int index) { return CardBeats(win, CardAt(s, index)); };
    auto out = [&](int index) { return HigherCardsOut(s, CardAt(s, index)); };
    // When a jack is already winning, no card of the led suit can take the trick, so the highest
    // one is shed at no cost.
    if (NextSeat(s) == block_.trickLeader) {
        // Last to play.
        if (IsTrump(win))
            return PlayHighestOfGroup(s, l);
        if (pts < 7 && CardsOfGroupOutstanding(l) > 0 && MayHold(NextSeat(block_.trickLeader), l)) {
            if (loses(last))
                return PlayCard(s, last, kGiveUpReason);
            if (loses(first)) {
                // The next card up goes even when it takes this cheap trick:
                // with fewer cards above it, it would take a dearer one later.
                const bool up = out(first) != out(first + 1);
                return PlayCard(s, up ? first + 1 : first, kIndexReason);
            }
            // The trick is the seat's anyway: the card that could win a later one goes.
            if (n == 2 && CardsOfGroupOutstanding(l) > 2 && pts < 5 && out(first) > 0 && out(first + 1) == 0)
                return PlayCard(s, first + 1, kIndexReason);
            // With nine and king held and queen, ten and ace out, the counts are 3 and 2, so the
            // king goes. A lowest card worth 4 or more is played itself.
            const bool second = CardPoints(CardAt(s, first)) < 4 && out(first) != out(first + 1);
            return PlayCard(s, second ? first + 1 : first, kIndexReason);
        }
        return PlayHighestLosingCard(s, win) || PlayCardOfGroup(s, l);
    }
    // Second to play.
    if (pts > 9 || CardsOfGroupOutstanding(l) < 2 || !GetsThrough(l))
        return PlayHighestLosingCard(s, win) || PlayCardOfGroup(s, l);
    int i = last;
    if (loses(i))
        return PlayCard(s, i, kIndexReason);
    int m = n;
    const bool aceOnTop = Position(CardAt(s, last)) == kAcePosition;
    if (aceOnTop) {
        --m;
        --i;
    }
    if (m > 2)
        --i;
    if (m == 1 || n > 3)
        return PlayHighestLosingCard(s, win) || PlayCardOfGroup(s, l);
    // Two cards without the ace, or three cards, get this far, and i is the second lowest each
    // time: the king of nine and king or of nine, king, ace, the queen of eight, queen, ten.
    if (i - 1 >= first) {
        // In a suit's first round, take seven and ten against a led eight: one card out beats the
        // ten, at least four beat the seven, and the seven loses to the eight, so it goes. Nine
        // and king lie closer: an eight led, worth 0, draws the king; a queen led, worth 3, draws
        // the nine.
        const int h0 = out(i), h1 = out(i - 1);
        bool down;
        if (h0 + 2 < h1)
            down = (!aceOnTop || m != 2 || CountGroupPlayed(l) > 1) &&
                   (loses(i - 1) || Position(CardAt(s, i)) == kTenPosition);
        else
            down = (Position(CardAt(s, i)) != kKingPosition || pts > 2) && !aceOnTop;
        if (down)
            --i;
    }
    return PlayCard(s, i, kIndexReason);
}

bool SkatStrategy1::RamschFollowJack(int win) {
    const int s = block_.actingSeat;
    if (Held(s, kTrumpGroup) == 2 && CountGroupPlayed(kTrumpGroup) != 2) {
        // Two bits per suit make this true only when a jack of a higher suit than the winning one
        // is held. For a winning jack of suit number 1 the limit is 12: a jack of suit 2 sets 16
        // and passes, one of suit 0 sets 1 and does not. Below the limit neither jack can win, so
        // the higher one is shed.
        const int mask = block_.seats[s].rankMasks[kJackMask];
        if (mask >= (3 << (2 * SuitOf(win)))) {
            // Against the diamond jack either held jack wins the trick, so the last seat spends
            // the higher one.
            const bool last = NextSeat(s) == block_.trickLeader;
            if (last && win == kDiamondJack)
                return PlayHighestOfGroup(s, kTrumpGroup);
            if (Holds(s, kClubJack) && (Holds(s, kDiamondJack) || win != CardOfRank(kSpades, kRankJack)))
                return PlayHighestOfGroup(s, kTrumpGroup);
            return PlayLowestJack(s);
        }
        return PlayHighestOfGroup(s, kTrumpGroup);
    }
    return PlayLowestJack(s);
}

// Runs when the led group is not held. It first weighs taking a cheap trick with a jack, then
// sheds the top card of some suit, trying the rules below in turn.
bool SkatStrategy1::RamschDiscard(int win) {
    const int s = block_.actingSeat;
    const int g = CardGroup(win);
    const int jacks = Held(s, kTrumpGroup);
    const int pts = PointsInTrick(false);
    const RamschSummary r = RamschSuitSummary(s);
    if (jacks > 0 && r.safe[kClubs + 1] > 0 && pts < 8) {
        // A cheap trick taken with a high jack keeps the low cards for later.
        const int jacksSeen = CountGroupPlayed(kTrumpGroup);
        // Last to play, a lone heart jack with no jack seen is kept, because spade and club jack
        // are both above it; a lone spade jack has only one above it and takes the trick. The
        // second seat faces stricter tests, as another card is still to come.
        bool take;
        if (NextSeat(s) == block_.trickLeader)
            take = !(jacks < 2 && jacksSeen < 2 && HigherCardsOut(s, HighestHeld(s, kTrumpGroup)) > 1);
        else
            take = pts <= 4 && GetsThrough(g) && PointsOfGroupInHand(g, s) < 10 && (jacks >= 2 || jacksSeen >= 2);
        if (take && PlayHighestOfGroup(s, kTrumpGroup))
            return true;
    }
    auto discard = [&](int suit) { return PlayCard(s, LastIndexOfGroup(s, suit), kIndexReason); };
    auto top = [&](int suit) { return Position(HighestHeld(s, suit)); };
    // On a single card, forced 0 and safe 0 together mean exactly one higher card is out. A lone
    // ace does not qualify: nothing beats it, so its forced count is 1.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (r.forced[suit] == 0 && Held(s, suit) == 1 && r.safe[suit] == 0 && top(suit) >= kQueenPosition)
            return discard(suit);
    // Rank is the outer loop, so an ace from any short suit that qualifies goes before a ten from
    // another; between equals the suit nearer diamonds goes first.
    for (int rank : {kAcePosition, kTenPosition, kKingPosition})
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (r.forced[suit] == 0 && Held(s, suit) <= 2 && r.safe[suit] < Held(s, suit) && top(suit) == rank)
                return discard(suit);
    for (int rank : {kAcePosition, kTenPosition})
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (r.forced[suit] == 0 && Held(s, suit) == 3 && r.safe[suit] < 3 && top(suit) == rank)
                return discard(suit);
    // The forced test is dropped here, so suits that cannot duck, a lone ace among them, give up
    // their high cards only now.
    for (int rank : {kAcePosition, kTenPosition, kKingPosition, kQueenPosition})
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            if (Held(s, suit) > 0 && top(suit) == rank)
                return discard(suit);
    // Suits still held at this point have nothing above a nine.
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        if (Held(s, suit) > 0)
            return discard(suit);
    return PlayHighestOfGroup(s, kTrumpGroup);
}

// Searches the winning card's group from the top down: with eight, nine and king against a queen,
// the king is passed over and the nine goes. False means no legal card there loses, and callers
// then fall back on PlayCardOfGroup.
bool SkatStrategy1::PlayHighestLosingCard(int s, int win) {
    const int g = CardGroup(win);
    if (g < 0)
        return false;
    for (int i = LastIndexOfGroup(s, g); i >= FirstIndexOfGroup(s, g); --i) {
        const int card = CardAt(s, i);
        if (CardBeats(win, card) && CanPlayCard(s, card))
            return PlayCard(s, i, kGiveUpReason);
    }
    return false;
}
