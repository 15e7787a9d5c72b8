#include "toolbox/random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheClassicFormulaFromSeedOne) {
    // The sequence of the C standard's sample generator with seed 1, as printed
    // in many references; the platform's rand() must play no part.
    SeedRandom(1);
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (int value : expected)
        EXPECT_EQ(Random(), value);
}

TEST(Random, StaysWithinFifteenBitsAndRepeatsFromTheSameSeed) {
    SeedRandom(0xDEADBEEF);
    int first[100];
    for (int& v : first) {
        v = Random();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    SeedRandom(0xDEADBEEF);
    for (int v : first)
        EXPECT_EQ(Random(), v);
}
