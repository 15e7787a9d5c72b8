/*
 * Checks the edge rules of the geometry calls with small fixed rectangles, and the argument order
 * of SetPt.
 */
#include "toolbox/geometry.h"

#include <gtest/gtest.h>

TEST(PtInRect, ExcludesRightAndBottomEdges) {
    const Rect r{10, 20, 30, 40};  // left, top, right, bottom
    struct Case {
        int32_t v, h;
        bool inside;
    };
    // The two inside cases are the top-left corner and the last point before the excluded edges.
    // The others each fail at one edge: bottom, right, top, left.
    const Case cases[] = {{20, 10, true},  {39, 29, true},  {40, 15, false},
                          {25, 30, false}, {19, 15, false}, {25, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PtInRect(c.v, c.h, &r), c.inside) << c.v << "," << c.h;
}

TEST(SectRect, IntersectsOrEmpties) {
    const Rect a{0, 0, 10, 10}, b{5, 5, 20, 20}, far{30, 30, 40, 40};
    Rect out;
    EXPECT_TRUE(SectRect(&a, &b, &out));
    EXPECT_EQ(out, (Rect{5, 5, 10, 10}));
    EXPECT_FALSE(SectRect(&a, &far, &out));
    // out still held the earlier overlap, so this shows that a miss clears it.
    EXPECT_EQ(out, Rect{});
    const Rect touching{10, 0, 20, 10};  // shares only the excluded edge
    EXPECT_FALSE(SectRect(&a, &touching, &out));
}

TEST(Points, SetPtStoresVerticalFirst) {
    Point p;
    SetPt(&p, 3, 7);
    EXPECT_EQ(p.v, 7);
    EXPECT_EQ(p.h, 3);
}
