/*
 * Checks the text arithmetic against worked values, without needing a font or a window.
 */
#include "toolbox/text_style.h"

#include <gtest/gtest.h>

namespace {

TEST(FontHeightForSize, IsSizePlusFourAndOneMoreBelowTen) {
    struct Case {
        int size, height;
    };
    // Sizes 9 and 10 sit on either side of the step and share a height: 9 + 5 and 10 + 4 are both
    // 14.
    const Case cases[] = {{9, 14}, {10, 14}, {12, 16}, {1, 6}, {0, 5}, {24, 28}};
    for (const Case& c : cases)
        EXPECT_EQ(FontHeightForSize(c.size), c.height) << c.size;
}

TEST(FontStyleForFace, EachBitSetsOneAttribute) {
    struct Case {
        int style;
        FontStyle expected;
    };
    const Case cases[] = {
        {0, {0, false, false, false}},     {1, {700, false, false, false}},
        {2, {0, true, false, false}},      {4, {0, false, true, false}},
        {8, {0, false, false, true}},      {15, {700, true, true, true}},
        {16, {0, false, false, false}},  // unknown bits are ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontStyleForFace(c.style), c.expected) << c.style;
}

TEST(TextTopForPen, PutsTheTextAboveThePen) {
    EXPECT_EQ(TextTopForPen(100, 14), 89);
    // 10 - 16 + 3 = -3: a top above the window's edge is passed on, not clamped to 0.
    EXPECT_EQ(TextTopForPen(10, 16), -3);
}

}  // namespace
