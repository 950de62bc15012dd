// The small functions of item icons: icon cells by spread type, box styles by item type, box
// colours and frame indices.
#include "items/ItemIcons.h"

#include "items/ItemInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemIconsTest, IconFrameFollowsTheSpreadType)
{
    // The expected cells are offsets from the item's own cell (5, 3): spread types 2 and 5 move 4
    // columns and 1 row, 4 moves 4 columns, 3, 7 and 10 move 3 columns, while 0 and 11 ignore the
    // cell and give (0, 0). The doubling for type 20 with body part 3 comes after the offset:
    // spread type 2 gives (3 + 1) * 2 = 8, not 3 * 2 + 1 = 7.
    const struct {
        int32_t spreadType;
        int32_t type;
        int32_t bodyPart;
        int32_t column;
        int32_t row;
    } cases[] = {
        {1, 17, 0, 5, 3},  {6, 17, 0, 5, 3},  {2, 17, 0, 9, 4},  {5, 17, 0, 9, 4},   {4, 17, 0, 9, 3},
        {3, 17, 0, 8, 3},  {7, 17, 0, 8, 3},  {10, 17, 0, 8, 3}, {0, 17, 0, 0, 0},   {11, 17, 0, 0, 0},
        // Shoes take the doubled row; other clothing keeps it.
        {1, 20, 3, 5, 6},  {2, 20, 3, 9, 8},  {1, 20, 2, 5, 3},  {1, 17, 3, 5, 3},
    };
    for (const auto& c : cases) {
        ItemInfo item;
        item.textureX = 5;
        item.textureY = 3;
        item.spreadType = c.spreadType;
        item.type = c.type;
        item.bodyPart = c.bodyPart;
        // Starting at -1 makes an output that was never written fail, even where 0 is expected.
        int32_t column = -1;
        int32_t row = -1;
        GetItemIconFrame(&item, &column, &row);
        EXPECT_EQ(column, c.column) << "spread " << c.spreadType << " type " << c.type;
        EXPECT_EQ(row, c.row) << "spread " << c.spreadType << " type " << c.type;
    }
    // A null item must still write both outputs, as cell (0, 0).
    int32_t column = -1;
    int32_t row = -1;
    GetItemIconFrame(nullptr, &column, &row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
}

TEST(ItemIconsTest, BoxStylesByItemType)
{
    // The two lookups differ only for types 107, 37, 64 and 129, which have a box style of their
    // own but fall back to 0 for tiles.
    const struct {
        int32_t type;
        int32_t style;
        int32_t tileStyle;
    } cases[] = {
        {3, 6, 6},  {8, 5, 5},   {18, 1, 1},  {22, 1, 1}, {23, 1, 1}, {28, 1, 1}, {19, 3, 3},
        {20, 8, 8}, {107, 8, 0}, {37, 7, 0},  {64, 7, 0}, {129, 7, 0}, {17, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        ItemInfo item;
        item.type = c.type;
        EXPECT_EQ(GetItemBoxStyle(&item), c.style) << c.type;
        EXPECT_EQ(GetItemBoxStyleForTile(&item), c.tileStyle) << c.type;
    }
    EXPECT_EQ(GetItemBoxStyle(nullptr), 0);
}

TEST(ItemIconsTest, BoxStyleColors)
{
    // Styles 10 and -1 lie just outside 0 to 9 and must give opaque white, the same colour as
    // style 8.
    const std::pair<int32_t, uint32_t> cases[] = {
        {0, 0xD4BB7CFF}, {1, 0x7CC9D4FF}, {2, 0x1712FFFF}, {3, 0x7CD496FF}, {4, 0x16EBFFFF}, {5, 0xD47CBBFF},
        {6, 0x4690FCFF}, {7, 0xA1A1A1FF}, {8, 0xFFFFFFFF}, {9, 0xC1B6FFFF}, {10, 0xFFFFFFFF}, {-1, 0xFFFFFFFF},
    };
    for (const auto& [style, color] : cases)
        EXPECT_EQ(GetItemBoxStyleColor(style), color) << style;
}

TEST(ItemIconsTest, SplitFrameIndex)
{
    // Indices run along rows of 16 and wrap after 8 rows: 161 - 128 = 33, which is column 1 of row
    // 2.
    const struct {
        int32_t index;
        int32_t column;
        int32_t row;
    } cases[] = {{0, 0, 0}, {15, 15, 0}, {16, 0, 1}, {127, 15, 7}, {128, 0, 0}, {130, 2, 0}, {161, 1, 2}};
    for (const auto& c : cases) {
        int32_t column = -1;
        int32_t row = -1;
        SplitFrameIndex(c.index, &column, &row);
        EXPECT_EQ(column, c.column) << c.index;
        EXPECT_EQ(row, c.row) << c.index;
    }
}

}  // namespace
