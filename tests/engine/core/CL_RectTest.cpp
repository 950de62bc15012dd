/*
 * Pins down how rectangles treat their edges and how they move, grow and scale. Contains counts
 * the edges as inside and accepts swapped corners, while Overlaps does not count rectangles that
 * merely touch. Translate, Inflate and ScaleAboutAlignment change the rectangle itself, so the
 * tests compare the object after the call. The last test uses the headless fixture because an
 * unknown alignment shows up only in the log.
 */
#include "engine/core/CL_Rect.h"

#include "engine/core/Alignment.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

TEST(CL_Rect, ContainsIncludesEdgesAndInvertedRectangles)
{
    struct Case {
        CL_Rect<float> rect;
        CL_Vec2<float> point;
        bool want;
    };
    // {10, 0, 0, 20} has its left and right swapped but still covers x from 0 to 10, so (5, 5) is
    // inside.
    const Case cases[] = {
        {{0, 0, 10, 20}, {5, 5}, true},
        {{0, 0, 10, 20}, {10, 20}, true},
        {{0, 0, 10, 20}, {0, 0}, true},
        {{0, 0, 10, 20}, {10.01f, 5}, false},
        {{0, 0, 10, 20}, {5, -0.01f}, false},
        {{10, 0, 0, 20}, {5, 5}, true},
        {{10, 20, 0, 0}, {5, 25}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.Contains(c.point), c.want) << c.point.x << ", " << c.point.y;
}

TEST(CL_Rect, OverlapIsStrict)
{
    const CL_Rect<float> a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps({9, 9, 20, 20}));
    EXPECT_TRUE(a.Overlaps({2, 2, 3, 3}));
    // Shares only the line x = 10, which is not enough to overlap.
    EXPECT_FALSE(a.Overlaps({10, 0, 20, 10}));
    EXPECT_FALSE(a.Overlaps({0, 10, 10, 20}));
    EXPECT_FALSE(a.Overlaps({-5, -5, 0, 0}));
}

TEST(CL_Rect, CenterTranslateInflate)
{
    EXPECT_EQ(CL_Rect<float>(0, 0, 10, 20).GetCenter(), CL_Vec2<float>(5, 10));
    EXPECT_EQ(CL_Rect<float>(10, 0, -4, 3).GetCenter(), CL_Vec2<float>(3, 1.5f));

    CL_Rect<float> f(1, 2, 3, 4);
    f.Translate(10, -1);
    EXPECT_EQ(f, CL_Rect<float>(11, 1, 13, 3));

    CL_Rect<int> i(10, 10, 20, 30);
    i.Translate(-10, 5);
    EXPECT_EQ(i, CL_Rect<int>(0, 15, 10, 35));
    // Each side moves by the full amount, so the width grows by 4 and the height by 6; negative
    // amounts shrink it the same way.
    i.Inflate(2, 3);
    EXPECT_EQ(i, CL_Rect<int>(-2, 12, 12, 38));
    i.Inflate(-4, -1);
    EXPECT_EQ(i, CL_Rect<int>(2, 13, 8, 37));
    EXPECT_EQ(CL_Rect<float>(i), CL_Rect<float>(2, 13, 8, 37));
}

TEST(CL_Rect, ScaleAboutEachAlignmentKeepsItsFixedPoint)
{
    struct Case {
        uint32_t alignment;
        CL_Rect<float> want;
    };
    // (0, 0, 10, 20) scaled by 2: the size becomes 20 x 40 around the named point.
    const Case cases[] = {
        {kAlignTopLeft, {0, 0, 20, 40}},       {kAlignCenter, {-5, -10, 15, 30}},
        {kAlignBottomCenter, {-5, -20, 15, 20}}, {kAlignTopRight, {-10, 0, 10, 40}},
        {kAlignBottomLeft, {0, -20, 20, 20}},  {kAlignTopCenter, {-5, 0, 15, 40}},
        {kAlignLeftCenter, {0, -10, 20, 30}},  {kAlignBottomRight, {-10, -20, 10, 20}},
        {kAlignRightCenter, {-10, -10, 10, 30}},
    };
    for (const Case& c : cases) {
        // A fresh rectangle for each row, since scaling changes it.
        CL_Rect<float> r(0, 0, 10, 20);
        r.ScaleAboutAlignment(c.alignment, CL_Vec2<float>(2, 2));
        EXPECT_EQ(r, c.want) << "alignment " << c.alignment;
    }
}

TEST(CL_Rect, ScaleWithUnequalFactorsAndShrinking)
{
    // The centre is (20, 30); the half sizes 10 and 20 become 5 and 30.
    CL_Rect<float> r(10, 10, 30, 50);
    r.ScaleAboutAlignment(kAlignCenter, CL_Vec2<float>(0.5f, 1.5f));
    EXPECT_EQ(r, CL_Rect<float>(15, 0, 25, 60));
}

using CL_RectLogTest = testsupport::HeadlessTest;

TEST_F(CL_RectLogTest, UnknownAlignmentIsReportedAndLeavesRectangleUnchanged)
{
    for (uint32_t alignment : {9u, 100u, 0xFFFFFFFFu}) {
        // Taken anew for each value, to prove that each bad alignment logs exactly one line.
        const size_t linesBefore = LogLineCount();
        CL_Rect<float> r(0, 0, 10, 20);
        r.ScaleAboutAlignment(alignment, CL_Vec2<float>(2, 2));
        EXPECT_EQ(r, CL_Rect<float>(0, 0, 10, 20));
        EXPECT_EQ(LogLineCount(), linesBefore + 1) << "alignment " << alignment;
    }
    EXPECT_TRUE(Logged("ERROR: Unknown alignment"));
}

}  // namespace
