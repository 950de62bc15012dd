// Seat points and seat offsets (two tables that differ on purpose), the scale tile, and the arm and
// anchor points that item render objects place their drawings by.
#include "avatar/AvatarGeometry.h"

#include "world/Tile.h"

#include <gtest/gtest.h>

namespace {

// A 32 x 32 tile box with its top-left at (64, 96).
constexpr CL_Rect<float> kSeatTileBox(64, 96, 96, 128);

}  // namespace

TEST(AvatarGeometry, SeatPositionFollowsTheSeatItemAndFacing)
{
    struct Case {
        int32_t item;
        bool facingLeft;
        CL_Vec2<float> expected;
    };
    const Case cases[] = {
        {0, false, {90, 120}},     {0, true, {82, 120}},      {652, false, {84, 120}},   {652, true, {88, 120}},
        {218, false, {90, 121}},   {10776, true, {82, 121}},  {4418, false, {90, 122}},  {6206, false, {90, 122}},
        {6324, false, {90, 126}},  {9196, false, {90, 125}},  {10896, false, {90, 128}}, {11056, false, {90, 113}},
        // Listed only for the seat offset, not for the seat point.
        {2068, false, {90, 120}},  {1600, false, {90, 120}},  {7888, false, {90, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " left " << c.facingLeft);
        EXPECT_EQ(ComputeSeatPosition(kSeatTileBox, c.facingLeft, c.item), c.expected);
    }
}

TEST(AvatarGeometry, TileAnchoredPositionAppliesTheSeatCorrectionOnlyWhenAsked)
{
    const CL_Vec2<float> plain =
        ComputeTileAnchoredPosition(kSeatTileBox, {2, 1}, true, false, 652, 3, 1, 4, 1);
    // gx 64, gy 96 + 16; x = floor(16 + 64) + (3 - 1) * 2; y = 112 - 4 + 1.
    EXPECT_EQ(plain, CL_Vec2<float>(84, 109));
    EXPECT_EQ(ComputeTileAnchoredPosition(kSeatTileBox, {2, 1}, true, true, 652, 3, 1, 4, 1),
              CL_Vec2<float>(90, 109));
}

TEST(AvatarGeometry, AnchorsAndMirroredPoints)
{
    EXPECT_EQ(ComputeGridAnchor(kSeatTileBox, {1, 2}, {1, 1}, false), CL_Vec2<float>(64 + 16 + 3, 96 + 16 + 15));
    EXPECT_EQ(ComputeGridAnchor(kSeatTileBox, {1, 2}, {1, 1}, true), CL_Vec2<float>(64 + 16 + 11, 96 + 16 + 15));
    EXPECT_EQ(ComputeBodyAnchor(100, 50, {2, 1}, false), CL_Vec2<float>(86, 36));
    EXPECT_EQ(ComputeBodyAnchor(100, 50, {2, 1}, true), CL_Vec2<float>(114, 36));
    EXPECT_EQ(ComputeMirroredPoint({10, 10}, true, 4, 2, {1, 1}, {2, 3}), CL_Vec2<float>(4, 19));
    EXPECT_EQ(ComputeMirroredPoint({10, 10}, false, 4, 2, {1, 1}, {2, 3}), CL_Vec2<float>(20, 19));
}

TEST(AvatarGeometry, RotatedArmPointTurnsWithTheArmAndMirrorsWithTheFacing)
{
    // Arm angle 0 points down: facing right the point moves `along` down and `across` right.
    const CL_Vec2<float> right = ComputeRotatedArmOffset({100, 100}, {}, false, 0, {1, 1}, true, 10, 4, -7, -12);
    EXPECT_NEAR(right.x, 93 + 4, 1e-3);
    EXPECT_NEAR(right.y, 88 + 10, 1e-3);
    const CL_Vec2<float> left = ComputeRotatedArmOffset({100, 100}, {}, true, 0, {1, 1}, true, 10, 4, -7, -12);
    EXPECT_NEAR(left.x, 107 - 4, 1e-3);
    EXPECT_NEAR(left.y, 88 + 10, 1e-3);
    EXPECT_EQ(ComputeRotatedArmOffset({100, 100}, {1, 1}, false, 45, {2, 2}, false, 10, 4, -7, -12),
              CL_Vec2<float>(88, 78));
    // The default form reaches 8 along the arm from the shoulder at (-7, -14), scale swapped.
    const CL_Vec2<float> fallback = ComputeRotatedArmOffsetDefault({100, 100}, {}, false, 90, {2, 1});
    EXPECT_NEAR(fallback.x, 86 - 8, 1e-3);
    EXPECT_NEAR(fallback.y, 86, 1e-3);
}

TEST(AvatarGeometry, ScaleTileGrowsInEvenColumnsShrinksInOddOnesAndStaysInItsTable)
{
    struct Case {
        uint16_t foreground;
        uint8_t column;
        int32_t userId;
        bool found;
        float scale;
    };
    const Case cases[] = {
        {6296, 3, 5, true, 0.5f},    {6296, 10, 0, true, 1.45f}, {6296, 10, 1, true, 1.5f},
        {6296, 10, 2, true, 1.25f},  {6296, 1, 1, true, 0.6f},   {6296, 3, -8, true, 0.65f},
        {6296, 0, -1, true, 1.5f},   {6298, 3, 5, false, 0.0f},  {0, 3, 5, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << int(c.column) << " user " << c.userId);
        Tile tile;
        tile.m_foreground = c.foreground;
        tile.m_x = c.column;
        CL_Vec2<float> scale{-1, -1};
        EXPECT_EQ(GetPlayerTileScale(&tile, c.userId, scale), c.found);
        if (c.found) {
            EXPECT_EQ(scale, CL_Vec2<float>(c.scale, c.scale));
        }
    }
    CL_Vec2<float> untouched{-1, -1};
    EXPECT_FALSE(GetPlayerTileScale(nullptr, 0, untouched));
}
