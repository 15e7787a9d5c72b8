/*
 * Picks one of four thresholds by a style code's level and compares a chance with it; a code that
 * has no level makes both comparisons false.
 */
#include "engine/styles.h"

namespace {

// The threshold of the code's level, or false when the code names no level.
bool PickThreshold(int styleCode, int t0, int t1, int t2, int t3, int& threshold) {
    // Code 7 has level (7 - 1) % 5 = 1 and takes t1; code 5 gives level 4, past the end of the
    // array, so it stops here.
    if (!IsStyleCode(styleCode) || StyleLevel(styleCode) == kInvalidStyleLevel)
        return false;
    const int thresholds[4] = {t0, t1, t2, t3};
    threshold = thresholds[StyleLevel(styleCode)];
    return true;
}

}  // namespace

bool ProbabilityAboveThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3) {
    int threshold = 0;
    return PickThreshold(styleCode, t0, t1, t2, t3, threshold) && chance > float(threshold);
}

bool ProbabilityBelowThreshold(int styleCode, float chance, int t0, int t1, int t2, int t3) {
    int threshold = 0;
    return PickThreshold(styleCode, t0, t1, t2, t3, threshold) && chance < float(threshold);
}
