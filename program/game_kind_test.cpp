/*
 * Sets the flags directly to check GetGameKind's order of tests: Skat wins even while
 * gIsDoppelkopf is still 1.
 */
#include "program/game_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(GetGameKind, IsDoppelkopfInThisProgram) {
    gIsDoppelkopf = 1;
    EXPECT_EQ(GetGameKind(), kGameDoppelkopf);
    gIsSkat = 1;
    EXPECT_EQ(GetGameKind(), kGameSkat);
    gIsSkat = 0;
    gIsDoppelkopf = 0;
    EXPECT_EQ(GetGameKind(), kGameSchafkopf);
}

}  // namespace
