// The holding marks a seat gets when the table learns about its groups.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"

namespace {

TEST(SetHoldingMark, AKnownVoidStaysAndAWrongGuessIsWeakened) {
    TestTable table;
    table.Deal(kSampleDeal);
    StrategyCore& e = table.engine();
    const HoldingMarkRecord& marks = table.block().holdingMarks[1];
    // Seat 1 holds no spade: a known void sets the spade bit and stays.
    e.SetHoldingMark(1, 100, kSpades);
    EXPECT_EQ(marks.marks[kSpades], 100);
    EXPECT_EQ(marks.voidBits, 1 << kSpades);
    e.SetHoldingMark(1, 30, kSpades);
    EXPECT_EQ(marks.marks[kSpades], 100);
    // A void in trumps sets bit 5.
    e.SetHoldingMark(3, 100, kTrumpGroup);
    EXPECT_EQ(table.block().holdingMarks[3].voidBits, 1 << 5);
    // Seat 1 holds only trumps: each guess that it holds none counts two
    // against the guesses; from the third on the mark is lowered by 20.
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.marks[kTrumpGroup], 40);
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.marks[kTrumpGroup], 40);
    e.SetHoldingMark(1, 40, kTrumpGroup);
    EXPECT_EQ(marks.correctionCount, 6);
    EXPECT_EQ(marks.marks[kTrumpGroup], 20);
    // A right guess counts one for the guesses.
    e.SetHoldingMark(1, 50, kClubs);
    EXPECT_EQ(marks.correctionCount, 5);
    // Below 20 the hand is not consulted.
    e.SetHoldingMark(1, 10, kHearts);
    EXPECT_EQ(marks.marks[kHearts], 10);
    EXPECT_EQ(marks.correctionCount, 5);
}

}  // namespace
