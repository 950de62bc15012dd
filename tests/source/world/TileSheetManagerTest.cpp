// The tile sheet manager: item pairs share their sheet and icon slots, sheets are cut by the item's
// spread type and width flag, a missing icon falls back to the sheet, a missing sheet to the
// temporary sheet with the item pointed at its cell (0, 3), and UnloadAll empties the table.
#include "tests/source/world/WorldRenderTest.h"
#include "tests/source/world/WorldTest.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

#include <gtest/gtest.h>

namespace {

class TileSheetManagerTest : public WorldRenderTest {
protected:
    static constexpr int32_t kPlain = 6;
    static constexpr int32_t kMissingSheet = 10;
    static constexpr int32_t kWithIcon = 12;
    static constexpr int32_t kUncut = 14;
    static constexpr int32_t kWide = 16;

    TileSheetManagerTest()
    {
        PlaceTileItem(kPlain, 17, 1, 0, 0);
        PlaceTileItem(kMissingSheet, 17, 2, 4, 1).textureFile = "no_such_sheet.hxtex";
        PlaceTileItem(kWithIcon, 17, 1, 0, 0).textureFile = "with_icon.hxtex";
        PlaceTileItem(kUncut, 17, 0, 0, 0).textureFile = "uncut.hxtex";
        PlaceTileItem(kWide, 17, 3, 0, 0).textureFile = "wide.hxtex";
        m_items.Item(kWide).flags2 = 0x10000;
        m_items.Item(1001);
        const auto solid = [](int32_t, int32_t) { return testsupport::PictureColor{255, 255, 255, 255}; };
        for (const char* name : {"game/with_icon.hxtex", "game/with_icon_icon.hxtex", "game/uncut.hxtex",
                                 "game/wide.hxtex", "game/tiles_page1.hxtex"})
            WriteProgramFile(name, testsupport::MakePictureTextureFile(256, 128, 256, 128, true, solid));
        LoadItems();
    }
};

TEST_F(TileSheetManagerTest, BothIdsOfAPairShareTheSheetAndTheOddSlotHoldsTheIcon)
{
    SurfaceAnim* sheet = m_sheets.GetItemSurface(kPlain, false);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(m_sheets.GetItemSurface(kPlain + 1, false), sheet);
    // Without an icon file the icon is the sheet.
    EXPECT_EQ(m_sheets.GetItemSurface(kPlain + 1, true), sheet);

    SurfaceAnim* withIcon = m_sheets.GetItemSurface(kWithIcon, false);
    SurfaceAnim* icon = m_sheets.GetItemSurface(kWithIcon + 1, true);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, withIcon);
    EXPECT_EQ(icon->GetFrameWidth(), 32.0f);
}

TEST_F(TileSheetManagerTest, TheTableGrowsToTheRequestedPairAndEmptiesOnUnload)
{
    m_sheets.GetItemSurface(1000, false);
    EXPECT_EQ(m_sheets.GetSlotCount(), 1002u);
    SurfaceAnim* sheet = m_sheets.GetItemSurface(kPlain, false);
    sheet->Bind();
    ASSERT_TRUE(sheet->IsLoaded());
    m_sheets.UnloadAll();
    EXPECT_EQ(m_sheets.GetSlotCount(), 0u);
    EXPECT_FALSE(sheet->IsLoaded());
    // The next request finds the same shared surface, which reads its file again when drawn.
    EXPECT_EQ(m_sheets.GetItemSurface(kPlain, false), sheet);
    sheet->Bind();
    EXPECT_TRUE(sheet->IsLoaded());
}

TEST_F(TileSheetManagerTest, SheetsAreCutBySpreadTypeAndWidthFlag)
{
    struct CutCase {
        int32_t item;
        float frameWidth;
        float frameHeight;
    };
    const CutCase cases[] = {
        {kPlain, 32.0f, 32.0f},
        {kUncut, 256.0f, 128.0f},  // spread type 0 keeps the grid the surface had
        {kWide, 64.0f, 32.0f},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.item);
        SurfaceAnim* sheet = m_sheets.GetItemSurface(static_cast<uint16_t>(c.item), false);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetFrameWidth(), c.frameWidth);
        EXPECT_EQ(sheet->GetFrameHeight(), c.frameHeight);
    }
}

TEST_F(TileSheetManagerTest, AMissingSheetFallsBackToCellZeroThreeOfTheTemporarySheet)
{
    SurfaceAnim* sheet = m_sheets.GetItemSurface(kMissingSheet, false);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(Logged("Can't load tilesheet game/no_such_sheet.hxtex... using temp tilesheet for item 10"));
    const ItemInfo* item = GetItemInfoManager()->GetItem(kMissingSheet);
    EXPECT_EQ(item->spreadType, 1);
    EXPECT_EQ(item->textureX, 0);
    EXPECT_EQ(item->textureY, 3);
    // The temporary sheet keeps its own grid.
    EXPECT_EQ(sheet->GetFrameWidth(), 256.0f);
    // The record was changed in the loaded database: the next test loads it afresh.
    ForgetLoadedTestItems();
}

TEST_F(TileSheetManagerTest, AnItemWithoutARecordHasNoSheet)
{
    EXPECT_EQ(m_sheets.GetItemSurface(40000, false), nullptr);
    EXPECT_TRUE(Logged("Error, can't locate tile 40000 data"));
}

}  // namespace
