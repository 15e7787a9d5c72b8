/*
 * Keeps the derived data of a twelve-place hand and the analysis record's account of cards played.
 * Places hold the truth, with 0 for an empty one; counts and masks are rebuilt from them by the
 * counting functions, which must run before a trump suit is chosen or its honours marked. Playing
 * a card enters it in the out-of-play tables, puts it into the trick and closes the gap in the
 * hand. Void detection and trick points then read that trick.
 */
#include "skat/skat_analysis.h"

#include <algorithm>

#include "skat/skat_cards.h"
#include "toolbox/services.h"

bool IsNullPlay(const SkatAnalysis& a) { return a.playKind == kFamilyNull; }

void HandToSessionOrder(SkatHandRecord& hand) {
    for (uint8_t& card : hand.places)
        card = uint8_t(FromAnalysisCard(card));
}

void WorkingHandToSessionOrder(SkatAnalysis& a) { HandToSessionOrder(a.working); }

bool WorkingHandToAnalysisOrder(SkatAnalysis& a) {
    if (a.cardCount != 22) {
        SysBeep(1);
        return false;
    }
    for (uint8_t& card : a.working.places)
        card = uint8_t(ToAnalysisCard(card));
    // Uses up the announcement: until cardCount is set to 22 again, the next call is refused.
    a.cardCount = 0;
    return true;
}

void SortHand(SkatHandRecord& hand) {
    // When place 0 is empty, place 1 is left alone as well, whatever it holds.
    uint8_t* first = hand.places[0] == 0 ? hand.places + 2 : hand.places;
    // Empty places (0) go to the end.
    std::sort(first, std::end(hand.places), [](uint8_t x, uint8_t y) {
        if ((x == 0) != (y == 0))
            return y == 0;
        return x < y;
    });
}

// Jacks count under their own suit here; PlainCount takes them off again. Zeroing the masks also
// clears bit 4, so MarkTrumpHonours has to run after this, not before.
void CountAcesAndTens(SkatHandRecord& hand) {
    std::fill(std::begin(hand.suitCounts), std::end(hand.suitCounts), uint8_t(0));
    hand.aceMask = hand.tenMask = 0;
    hand.aces = hand.tens = 0;
    for (uint8_t card : hand.places) {
        if (card == 0)
            continue;
        const int suit = SkatSuitOf(card);
        ++hand.suitCounts[suit];
        if (LowBits(card) == kAnalysisAce) {
            hand.aceMask |= uint8_t(1 << suit);
            ++hand.aces;
        } else if (LowBits(card) == kAnalysisTen) {
            hand.tenMask |= uint8_t(1 << suit);
            ++hand.tens;
        }
    }
}

void CountJacks(SkatHandRecord& hand) {
    hand.jackMask = 0;
    hand.jacks = 0;
    for (uint8_t card : hand.places) {
        if (IsAnalysisJack(card)) {
            hand.jackMask |= uint8_t(1 << SkatSuitOf(card));
            ++hand.jacks;
        }
    }
}

namespace {

// Needs suitCounts and jackMask up to date: four cards of a suit including its jack give 3.
int PlainCount(const SkatHandRecord& hand, int suit) {
    return hand.suitCounts[suit] - ((hand.jackMask >> suit) & 1);
}

}  // namespace

// Going down from suit 3 with a strict comparison lets the higher suit keep a tie: plain counts 2,
// 3, 1, 3 for suits 0 to 3 choose suit 3, and with two jacks trumpCount becomes 5.
void ChooseTrumpSuit(SkatHandRecord& hand) {
    int best = 3;
    for (int suit = 2; suit >= 0; --suit)
        if (PlainCount(hand, suit) > PlainCount(hand, best))
            best = suit;
    hand.trumpSuit = uint8_t(best);
    hand.trumpCount = uint8_t(hand.jacks + PlainCount(hand, best));
}

void MarkTrumpHonours(SkatHandRecord& hand) {
    if (hand.trumpSuit > 3)
        return;
    const int bit = 1 << hand.trumpSuit;
    if ((hand.aceMask & bit) != 0)
        hand.aceMask |= 16;
    if ((hand.tenMask & bit) != 0)
        hand.tenMask |= 16;
}

void SetTrumpSuitOf(SkatHandRecord& hand, int suit) {
    hand.trumpSuit = uint8_t(suit);
    hand.trumpCount = uint8_t(hand.jacks + PlainCount(hand, suit));
    // MarkTrumpHonours only sets bit 4, so the old suit's mark must be cleared first.
    hand.aceMask &= uint8_t(~16);
    hand.tenMask &= uint8_t(~16);
    MarkTrumpHonours(hand);
}

// Counts from the places, so the result holds even when the stored counts are stale.
int TrumpCountOf(const SkatHandRecord& hand) {
    int count = 0;
    for (uint8_t card : hand.places)
        if (IsAnalysisJack(card) || (card != 0 && hand.trumpSuit <= 3 && SkatSuitOf(card) == hand.trumpSuit))
            ++count;
    return count;
}

int CardCountOf(const SkatHandRecord& hand) {
    return int(std::count_if(std::begin(hand.places), std::end(hand.places), [](uint8_t c) { return c != 0; }));
}

// Tables are indexed by rank, with one bit per suit. Marking the same jack twice leaves the masks
// unchanged but raises both jack counters again, so each card must be marked once.
void MarkCardGone(SkatAnalysis& a, int card) {
    if (card == 0)
        return;
    const int low = LowBits(card);
    const auto bit = uint8_t(1 << SkatSuitOf(card));
    a.declarerGone[low] |= bit;
    a.publicGone[low] |= bit;
    if (low == 0) {
        ++a.declarerJacksGone;
        ++a.publicJacksGone;
    }
}

int FindCard(const SkatHandRecord& hand, int card) {
    // An empty place would otherwise match a search for 0.
    if (card == 0)
        return -1;
    for (int place = 0; place < 12; ++place)
        if (hand.places[place] == card)
            return place;
    return -1;
}

// Closing up keeps a sorted hand sorted. Only the suit count follows; the ace, ten and jack masks,
// their numbers and trumpCount stay as they were until recounted.
bool RemoveCardAt(SkatHandRecord& hand, int place) {
    if (place < 0 || place >= 12 || hand.places[place] == 0)
        return false;
    const int suit = SkatSuitOf(hand.places[place]);
    if (hand.suitCounts[suit] > 0)
        --hand.suitCounts[suit];
    std::copy(hand.places + place + 1, std::end(hand.places), hand.places + place);
    hand.places[11] = 0;
    return true;
}

void MoveCardToSkat(SkatHandRecord& hand, int place) {
    const int index = place - 1;
    const uint8_t card = hand.places[index];
    // The ranges overlap with the target to the right, hence the copy from the back. Place 4 of 0,
    // 0, 9, 12 gives 12, 0, 0, 9.
    std::copy_backward(hand.places, hand.places + index, hand.places + index + 1);
    hand.places[0] = card;
    if (card != 0 && hand.suitCounts[SkatSuitOf(card)] > 0)
        --hand.suitCounts[SkatSuitOf(card)];
}

int PlayCardFromSlot(SkatAnalysis& a, SkatHandRecord& hand, int place) {
    const int card = hand.places[place];
    MarkCardGone(a, card);
    const int seat = a.seatToMove;
    int trickCard = card;
    // A null game's hand is in session order: trickInHandOrder keeps the code as held, while trick
    // takes the analysis code.
    if (IsNullPlay(a)) {
        a.trickInHandOrder[seat] = uint8_t(card);
        trickCard = ToAnalysisCard(card);
    }
    a.trick[seat] = uint8_t(trickCard);
    RemoveCardAt(hand, place);
    return card;
}

void RecordVoids(SkatAnalysis& a) {
    const int mover = a.seatToMove;
    if (mover == a.leader)
        return;
    const int led = a.trick[a.leader];
    const int played = a.trick[mover];
    if (led == 0 || played == 0)
        return;
    const int ledSuit = SkatSuitOf(led);
    const int playedSuit = SkatSuitOf(played);
    if (IsNullPlay(a)) {
        // The trick holds analysis codes: the suit of a jack is its own.
        const int ledNull = SkatSuitOf(FromAnalysisCard(led));
        if (SkatSuitOf(FromAnalysisCard(played)) != ledNull)
            a.voids[mover] |= uint8_t(1 << ledNull);
        return;
    }
    const int trumpSuit = a.working.trumpSuit;
    auto isTrump = [&](int card) { return IsAnalysisJack(card) || SkatSuitOf(card) == trumpSuit; };
    // With suit 2 as trump, a plain card of suit 1 led and one of suit 3 played sets bit 1 for the
    // mover. Trumping shows the same void, since a player holding the suit must follow.
    if (!isTrump(led)) {
        if (isTrump(played) || playedSuit != ledSuit)
            a.voids[mover] |= uint8_t(1 << ledSuit);
    } else if (!isTrump(played)) {
        a.voids[mover] |= uint8_t(1 << trumpSuit);
    }
}

int AddTrickPoints(SkatAnalysis& a, int count, int party) {
    int points = 0;
    for (int i = 0; i < count; ++i)
        points += AnalysisCardPoints(a.trick[i]);
    const int index = party == 0 ? 0 : party == 1 ? 1 : 2;
    a.points[index] = uint8_t(a.points[index] + points);
    // Set even for a trick worth nothing, so a party with 0 points can still be told from one
    // without a trick.
    a.tookTrick[index] = 1;
    return points;
}
