/*
 * Moves and grows a rectangle, then looks up alignment offsets, comparing each result with
 * hand-worked values.
 */
#include "engine/util/LayoutUtils.h"

#include "engine/core/Alignment.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutUtils, OffsetAndExpandRectangles)
{
    CL_Rect<float> r(0, 0, 10, 20);
    OffsetRect(&r, CL_Vec2<float>(5, -5));
    EXPECT_EQ(r, CL_Rect<float>(5, -5, 15, 15));
    // Borders push outwards: left 5 - 1 = 4, top -5 - 2 = -7, right 15 + 3 = 18, bottom 15 + 4 =
    // 19.
    ExpandRectByBorders(&r, CL_Rect<float>(1, 2, 3, 4));
    EXPECT_EQ(r, CL_Rect<float>(4, -7, 18, 19));
}

TEST(LayoutUtils, AlignmentOffsetFollowsTheAlignmentTable)
{
    const CL_Vec2<float> size(40, 30);
    // Each axis gives 0, half or all of the size; the numbers 9 and 0xFFFFFFFF must give a zero
    // offset.
    const struct {
        uint32_t alignment;
        CL_Vec2<float> want;
    } cases[] = {
        {kAlignTopLeft, {0, 0}},         {kAlignCenter, {20, 15}},     {kAlignBottomCenter, {20, 30}},
        {kAlignTopRight, {40, 0}},       {kAlignBottomLeft, {0, 30}},  {kAlignTopCenter, {20, 0}},
        {kAlignLeftCenter, {0, 15}},     {kAlignBottomRight, {40, 30}}, {kAlignRightCenter, {40, 15}},
        {9, {0, 0}},                     {0xFFFFFFFF, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAlignmentOffset(c.alignment, size), c.want) << "alignment " << c.alignment;
}

}  // namespace
