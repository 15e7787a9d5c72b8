#pragma once
// Playing styles: a StyleCode 1 to 29, never a multiple of 5, names a family
// (how much the seat knows and which conventions it plays) and within it a
// level of caution (0 Mechanical, 1 Normal, 2 Cautious, 3 Very Cautious).

inline constexpr int kInvalidStyleLevel = 4;
inline constexpr int kStyleNameBase = 3501;  // string of family 0, Mechanical

constexpr bool IsStyleCode(int code) { return code >= 1 && code <= 29; }
constexpr int StyleLevel(int code) { return (code - 1) % 5; }
constexpr int StyleFamily(int code) { return (code - 1) / 5; }
constexpr bool IsMechanicalOrNormal(int code) {
    return IsStyleCode(code) && (StyleLevel(code) == 0 || StyleLevel(code) == 1);
}
// The string that names the style in the settings; 0 for a code that names none.
constexpr int StyleNameStringId(int code) {
    if (!IsStyleCode(code) || StyleLevel(code) == kInvalidStyleLevel)
        return 0;
    return kStyleNameBase + 4 * StyleFamily(code) + StyleLevel(code);
}

// Compares a chance (percent) with the threshold of the code's level among
// t0..t3; false for codes outside 1-29 and for the multiples of 5. Equality is
// neither above nor below.
bool ProbabilityAboveThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3);
bool ProbabilityBelowThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3);

// A row of thresholds, one per level from Mechanical to Very Cautious.
struct StyleThresholds {
    int level[4];
};

// How sure a seat must be that the cards out split kindly before it counts on
// a suit running: for a single standing card, for more of them, and by the
// narrower sum of patterns.
inline constexpr StyleThresholds kSingleStandingCard{{57, 60, 65, 70}};
inline constexpr StyleThresholds kMoreStandingCards{{60, 65, 70, 75}};
inline constexpr StyleThresholds kNarrowSpread{{75, 80, 85, 90}};

inline bool ProbabilityAbove(int styleCode, float chance, const StyleThresholds& row) {
    return ProbabilityAboveThreshold(styleCode, chance, row.level[0], row.level[1], row.level[2], row.level[3]);
}
inline bool ProbabilityBelow(int styleCode, float chance, const StyleThresholds& row) {
    return ProbabilityBelowThreshold(styleCode, chance, row.level[0], row.level[1], row.level[2], row.level[3]);
}
