/*
 * Checks DecodeControl with a table of control numbers at and around the edges of its ranges.
 */
#include "toolbox/control_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeControl, SplitsComboBoxesAndScrollBarsOfTheWindowSlots) {
    using K = ControlRef::Kind;
    struct Case {
        int16_t control;
        ControlRef expected;
    };
    // Slot 17 (0x411, 0x811) is the last valid one and slot 18 (0x412, 0x812) the first refused;
    // 1000 lies in the gap below 0x400.
    const Case cases[] = {
        {117, {K::ComboBox, 117}},
        {999, {K::ComboBox, 999}},
        {1000, {K::Invalid, 0}},
        {0x400, {K::VerticalScrollBar, 0}},
        {0x403, {K::VerticalScrollBar, 3}},
        {0x411, {K::VerticalScrollBar, 17}},
        {0x412, {K::Invalid, 0}},
        {0x803, {K::HorizontalScrollBar, 3}},  // the Score window's horizontal bar
        {0x811, {K::HorizontalScrollBar, 17}},
        {0x812, {K::Invalid, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeControl(c.control), c.expected) << c.control;
}

}  // namespace
