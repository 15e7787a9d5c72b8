// Split probabilities and the risk decision built on them.

#include <bit>

#include "engine/engine_base.h"
#include "engine/styles.h"
#include "toolbox/alerts.h"

namespace {

// Estimates how evenly the cards still out are spread over two or three other hands, and uses that
// to choose between a sure count and a hoped one. Games in which the seats' holdings already tell
// enough skip the estimate; otherwise the chance is measured against thresholds for the player's
// style.
constexpr int kHandShare = 12;  // a share this large is always possible

float OutsideTheTable(const char* tag) {
    ReportProgrammingError(tag);
    return kNoProbability;
}

// The narrower sums of patterns for a few small pairs.
struct ShortSplit {
    int n;
    int k;
    int patterns;  // how many of shares are used; 0 answers the value below
    float value;
    int8_t shares[4][3];
};

// Shares in a row add up to n and none exceeds k. For 8 and 4 the patterns 4-2-2, 4-3-1 and 3-3-2
// count, while 4-4-0 is left out.
constexpr ShortSplit kShortSplits[] = {
    {2, 1, 0, 0.0f, {}},
    {2, 2, 0, 100.0f, {}},
    {3, 1, 0, 0.0f, {}},
    {3, 2, 1, 0.0f, {{2, 1, 0}}},
    {4, 2, 1, 0.0f, {{2, 1, 1}}},
    {5, 2, 0, 0.0f, {}},
    {5, 3, 3, 0.0f, {{3, 1, 1}, {3, 2, 0}, {2, 2, 1}}},
    {6, 2, 0, 0.0f, {}},
    {6, 3, 2, 0.0f, {{2, 2, 2}, {3, 2, 1}}},
    {7, 3, 1, 0.0f, {{3, 2, 2}}},
    {8, 3, 0, 0.0f, {}},
    {8, 4, 3, 0.0f, {{4, 2, 2}, {4, 3, 1}, {3, 3, 2}}},
    {9, 3, 0, 0.0f, {}},
    {9, 4, 2, 0.0f, {{3, 3, 3}, {4, 3, 2}}},
    {10, 4, 1, 0.0f, {{4, 3, 3}}},
    {10, 5, 4, 0.0f, {{5, 3, 2}, {5, 4, 1}, {4, 4, 2}, {4, 3, 3}}},
};

}  // namespace

// A k of 12 or more is answered before k is compared with n, so 5 cards with k 12 are certain, not
// an error.
float EngineBase::SplitProbability3(int n, int k) const {
    if (n == 1)
        return kCertainProbability;
    if (n < 1 || n > kMaxThreeHandCards)
        return OutsideTheTable("Wkt 2");
    if (k >= kHandShare)
        return kCertainProbability;
    if (k < 1 || k > n)
        return OutsideTheTable("Wkt 2");
    return ThreeHandChanceAtMost(n, k);
}

float EngineBase::SplitProbabilityShort(int n, int k) const {
    if (n == 1)
        return kCertainProbability;
    for (const ShortSplit& split : kShortSplits) {
        if (split.n != n || split.k != k)
            continue;
        if (split.patterns == 0)
            return split.value;
        float sum = 0.0f;
        for (int i = 0; i < split.patterns; ++i)
            sum += ThreeHandPatternChance(split.shares[i][0], split.shares[i][1], split.shares[i][2]);
        return sum;
    }
    return SplitProbability3(n, k);
}

// Unlike the three-hand version, a k above n is an error below 14 cards, even when k is 12.
float EngineBase::SplitProbability2(int n, int k) const {
    if (n == 1)
        return kCertainProbability;
    if (n < 1 || n > kMaxTwoHandCards)
        return OutsideTheTable("Wkt 3");
    // From 14 cards on one hand can hold no more than 12 anyway.
    if (n >= 14 && k >= kHandShare)
        return kCertainProbability;
    if (k < 1 || k > n)
        return OutsideTheTable("Wkt 3");
    return TwoHandChanceAtMost(n, k);
}

// Returns hoped when the risk is accepted, otherwise sure, or in one case sure + 1.
int EngineBase::DecideByRiskThresholds(int sure, int outstanding, int hoped, const SeatRecord& hand,
                                       int suit) const {
    if (sure >= outstanding || hoped <= sure)
        return hoped;
    if (block_.gameKind != kNoGameKind) {
        const int likelyHolders = CountSeatsBelowMark(suit);
        if (likelyHolders == 1)
            return hoped;
        if (likelyHolders == 2)
            return sure;
    }
    // A share of 0 lies outside the probability tables and would be reported as an error.
    if (sure == 0)
        return 0;
    const bool fourPlayers = PlayerCount() == 4;
    if (sure == 1) {
        // Each suit has two bits in the mask; a single deck uses the lower one, for hearts 1 << 2
        // = 4.
        const int tensOfSuit = CardsAreDoubled() ? SuitMaskBits(suit) : (1 << (2 * suit));
        const int tensHeld = hand.rankMasks[RecordRankIndex(kRankTen)] & tensOfSuit;
        if (outstanding >= PlayerCount() && tensHeld == 0)
            return sure;
        const float chance =
            fourPlayers ? SplitProbability3(outstanding, 1) : SplitProbability2(outstanding, 1);
        if (ProbabilityAbove(hand.styleCode, chance, kSingleStandingCard))
            return hoped;
        if (tensHeld != tensOfSuit)
            return sure;
        // All tens of the suit are held here, so a large gain justifies one step: sure 1 and hoped
        // 5 give 2, hoped 4 gives 1.
        return hoped - sure >= 4 ? sure + 1 : sure;
    }
    const float chance =
        fourPlayers ? SplitProbability3(outstanding, sure) : SplitProbability2(outstanding, sure);
    if (ProbabilityAbove(hand.styleCode, chance, kMoreStandingCards))
        return hoped;
    if (ProbabilityAbove(hand.styleCode, SplitProbabilityShort(outstanding, sure), kNarrowSpread))
        return hoped;
    return sure;
}
