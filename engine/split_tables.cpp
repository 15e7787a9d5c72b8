/*
 * Builds the split chances as constexpr tables, so the functions at the end only look them up at
 * run time. The two table makers count the ways each split can be dealt, divide by all deals and
 * store the rounded percentage, one row for each number of cards n. MakeChanceSums then adds those
 * stored chances for every limit k. It reads both pattern tables, which therefore have to be
 * defined before it, and it gets two-hand splits of more than 12 cards by mirroring shorter ones.
 */
#include "engine/split_tables.h"

#include <cstddef>

namespace {

constexpr int kHandSize = 12;
// Room for the patterns of one n. The tables are constant expressions, so a pattern past this
// bound stops the build instead of overwriting memory.
constexpr int kMaxPatterns = 32;

constexpr double Binomial(int n, int k) {
    if (k < 0 || k > n)
        return 0.0;
    // After step i the result is Binomial(n - k + i, i), a whole number, so each division comes
    // out even: Binomial(12, 2) goes 11, then 11 * 12 / 2 = 66.
    double result = 1.0;
    for (int i = 1; i <= k; ++i)
        result = result * double(n - k + i) / double(i);
    return result;
}

// To two decimals, half up; chances are never negative.
constexpr double RoundToHundredths(double percent) {
    return double(int64_t(percent * 100.0 + 0.5)) / 100.0;
}

struct PatternTable {
    SplitPattern patterns[kMaxThreeHandCards + 1][kMaxPatterns]{};
    int counts[kMaxThreeHandCards + 1]{};
};

// Shares that round to 0.00 and were never kept.
constexpr bool IsDropped(int n, int largest) {
    return (n == 15 && largest >= 11) || (n >= 16 && n <= 18 && largest == 12);
}

constexpr PatternTable MakeThreeHandTable() {
    PatternTable table;
    for (int n = 2; n <= kMaxThreeHandCards; ++n) {
        const double deals = Binomial(3 * kHandSize, n);
        // Walking a and b downwards and skipping c > b yields each split once, largest share
        // first. For n = 2 that leaves (2,0,0) with 3 * 66 of 630 deals, 31.43, and (1,1,0) with 3
        // * 144, 68.57.
        for (int a = n < kHandSize ? n : kHandSize; a >= 0; --a) {
            for (int b = n - a < a ? n - a : a; b >= 0; --b) {
                const int c = n - a - b;
                if (c > b || IsDropped(n, a))
                    continue;
                // The three shares go to the three hands in any order.
                const int orders = (a == b && b == c) ? 1 : (a == b || b == c) ? 3 : 6;
                const double ways = orders * Binomial(kHandSize, a) * Binomial(kHandSize, b) *
                                    Binomial(kHandSize, c);
                SplitPattern& pattern = table.patterns[n][table.counts[n]++];
                pattern.shares[0] = int8_t(a);
                pattern.shares[1] = int8_t(b);
                pattern.shares[2] = int8_t(c);
                pattern.chance = float(RoundToHundredths(100.0 * ways / deals));
            }
        }
    }
    return table;
}

constexpr PatternTable MakeTwoHandTable() {
    PatternTable table;
    for (int n = 2; n <= kMaxTwoHandPatternCards; ++n) {
        const double deals = Binomial(2 * kHandSize, n);
        for (int a = n; 2 * a >= n; --a) {
            const int b = n - a;
            const double ways = (a == b ? 1 : 2) * Binomial(kHandSize, a) * Binomial(kHandSize, b);
            SplitPattern& pattern = table.patterns[n][table.counts[n]++];
            pattern.shares[0] = int8_t(a);
            pattern.shares[1] = int8_t(b);
            pattern.shares[2] = 0;
            pattern.chance = float(RoundToHundredths(100.0 * ways / deals));
        }
    }
    return table;
}

constexpr PatternTable kThreeHands = MakeThreeHandTable();
constexpr PatternTable kTwoHands = MakeTwoHandTable();

using AtMostTable = float[kMaxThreeHandCards + 1][kMaxThreeHandCards + 1];

struct ChanceSums {
    AtMostTable three{};
    AtMostTable two{};
};

constexpr double PatternSumAtMost(const PatternTable& table, int n, int k) {
    double sum = 0.0;
    for (int i = 0; i < table.counts[n]; ++i)
        if (table.patterns[n][i].shares[0] <= k)
            sum += table.patterns[n][i].chance;
    return sum;
}

// The two-hand chance of the pattern (a, b) of n cards for any n up to 24: a
// split of more than 12 cards is the mirror of the split of the cards left
// over, (12 - b, 12 - a) of 24 - n.
constexpr double TwoHandPatternChance(int a, int b) {
    const int n = a + b;
    if (n <= 1)
        return 100.0;  // no card, or one: a single way to lie
    // The mirrored group has 24 - n cards, fewer than 12, so this recurses at most once: (12, 8)
    // becomes (4, 0).
    if (n > kMaxTwoHandPatternCards)
        return TwoHandPatternChance(kHandSize - b, kHandSize - a);
    for (int i = 0; i < kTwoHands.counts[n]; ++i)
        if (kTwoHands.patterns[n][i].shares[0] == a)
            return kTwoHands.patterns[n][i].chance;
    return 0.0;
}

constexpr ChanceSums MakeChanceSums() {
    ChanceSums sums;
    for (int n = 1; n <= kMaxThreeHandCards; ++n) {
        for (int k = 0; k <= n; ++k) {
            // The pattern tables start at two cards, so a single card is handled here. The other
            // sums add rounded chances and need not reach exactly 100 at k = n.
            sums.three[n][k] = n == 1 ? (k >= 1 ? 100.0f : 0.0f)
                                      : float(PatternSumAtMost(kThreeHands, n, k));
            if (n > kMaxTwoHandCards)
                continue;
            double two = n == 1 && k >= 1 ? 100.0 : 0.0;
            for (int a = n < kHandSize ? n : kHandSize; n > 1 && 2 * a >= n; --a)
                if (a <= k)
                    two += TwoHandPatternChance(a, n - a);
            sums.two[n][k] = float(two);
        }
    }
    return sums;
}

constexpr ChanceSums kSums = MakeChanceSums();

}  // namespace

std::span<const SplitPattern> ThreeHandPatterns(int n) {
    if (n < 2 || n > kMaxThreeHandCards)
        return {};
    return {kThreeHands.patterns[n], size_t(kThreeHands.counts[n])};
}

std::span<const SplitPattern> TwoHandPatterns(int n) {
    if (n < 2 || n > kMaxTwoHandPatternCards)
        return {};
    return {kTwoHands.patterns[n], size_t(kTwoHands.counts[n])};
}

// The shares must be passed in descending order; (1, 2, 0) matches no stored pattern and gives 0.
float ThreeHandPatternChance(int a, int b, int c) {
    for (const SplitPattern& pattern : ThreeHandPatterns(a + b + c))
        if (pattern.shares[0] == a && pattern.shares[1] == b && pattern.shares[2] == c)
            return pattern.chance;
    return 0.0f;
}

// Only cells with k up to n are filled. A larger k inside the table reads 0, not 100, so callers
// must limit k to n.
float ThreeHandChanceAtMost(int n, int k) { return kSums.three[n][k]; }

float TwoHandChanceAtMost(int n, int k) { return kSums.two[n][k]; }
