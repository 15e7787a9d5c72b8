#pragma once
// Playing styles: a StyleCode 1 to 29, never a multiple of 5, names a family
// (how much the seat knows and which conventions it plays) and within it a
// level of caution (0 Mechanical, 1 Normal, 2 Cautious, 3 Very Cautious).

inline constexpr int kInvalidStyleLevel = 4;

constexpr bool IsStyleCode(int code) { return code >= 1 && code <= 29; }
constexpr int StyleLevel(int code) { return (code - 1) % 5; }
constexpr int StyleFamily(int code) { return (code - 1) / 5; }

// Compares a chance (percent) with the threshold of the code's level among
// t0..t3; false for codes outside 1-29 and for the multiples of 5. Equality is
// neither above nor below.
bool ProbabilityAboveThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3);
bool ProbabilityBelowThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3);
