#pragma once
// How the n cards of a group still out fall into the unknown hands: the chance
// of each split pattern (largest share first), when they lie among three hands
// of 12 drawn from 36 unknown cards, or between two hands of 12 drawn from 24.
// Every chance is a percentage rounded to two decimals, the form in which the
// computer players weigh them; the tables are worked out from the
// hypergeometric formula at compile time.

#include <cstdint>
#include <span>

inline constexpr float kNoProbability = -1.0f;
inline constexpr float kCertainProbability = 100.0f;

inline constexpr int kMaxThreeHandCards = 26;
inline constexpr int kMaxTwoHandCards = 24;
inline constexpr int kMaxTwoHandPatternCards = 12;  // the two-hand patterns kept as such

struct SplitPattern {
    int8_t shares[3];  // largest first; the third is 0 between two hands
    float chance;      // percent, two decimals
};

// The stored patterns of n cards in table order (largest share descending,
// then the middle share): three hands for n 2..26, two hands for n 2..12.
// Empty for any other n. For 15 cards the patterns with a share of 11 or 12,
// for 16 to 18 cards those with a share of 12, round to 0.00 and are not kept.
std::span<const SplitPattern> ThreeHandPatterns(int n);
std::span<const SplitPattern> TwoHandPatterns(int n);

// The chance of one three-hand pattern of n cards; 0 for a pattern not kept.
float ThreeHandPatternChance(int a, int b, int c);

// The sum of the chances of the patterns whose largest share is at most k:
// n 1..26 (three hands) or 1..24 (two hands, the longer splits by symmetry),
// k 0..n. No range checks: the engine's split operations make them.
float ThreeHandChanceAtMost(int n, int k);
float TwoHandChanceAtMost(int n, int k);
