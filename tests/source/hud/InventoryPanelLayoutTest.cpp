// The inventory panel's geometry by screen: the exact sizes that fix the icon scale, wide screens'
// scale, margins and larger buttons off the desktop, small screens' cap, and the grid holding whole
// cells of the visible width.
#include "engine/util/ScreenUtils.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryPanelLayout.h"
#include "tests/support/KeptProcessState.h"

#include <gtest/gtest.h>

namespace {

class InventoryPanelLayoutTest : public ::testing::Test {
protected:
    ~InventoryPanelLayoutTest() override
    {
        GetInventoryLayout() = m_saved;
        SetEmulatedPlatformID(0);
        SetupScreenInfo(1024, 768, 0);
    }

    // The screen state as it was before the cases set theirs.
    testsupport::KeptProcessState m_keptState;
    InventoryLayout m_saved = GetInventoryLayout();
};

TEST_F(InventoryPanelLayoutTest, TheIconScaleFollowsTheScreen)
{
    struct Case {
        int32_t width;
        int32_t height;
        int32_t platform;
        float scale;
    };
    const Case cases[] = {
        {1024, 768, 0, 2.0f}, {768, 1024, 1, 2.0f},   {320, 240, 1, 0.75f}, {240, 320, 1, 0.75f},
        {480, 320, 1, 1.0f},  {2560, 1440, 0, 4.5f}, {2560, 1440, 1, 3.5f},
    };
    for (const Case& c : cases) {
        SetEmulatedPlatformID(c.platform);
        SetupScreenInfo(c.width, c.height, 0);
        ComputeInventoryPanelLayout();
        const InventoryLayout& layout = GetInventoryLayout();
        EXPECT_FLOAT_EQ(layout.uiScale, c.scale) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(layout.slotSize, 32.0f * c.scale);
        EXPECT_FLOAT_EQ(layout.slotSpacing, 8.0f * c.scale);
    }
    SetEmulatedPlatformID(0);
    SetupScreenInfo(800, 600, 0);
    EXPECT_LE(ComputeInventoryUIScale(), 2.0f);
}

TEST_F(InventoryPanelLayoutTest, AWideScreenGetsWideMarginsAndOffTheDesktopLargerButtons)
{
    SetupScreenInfo(2560, 1440, 0);
    ComputeInventoryPanelLayout();
    InventoryLayout layout = GetInventoryLayout();
    // The margin holds the selection frame, which reaches 6 pixels past a slot at icon scale 1.
    EXPECT_FLOAT_EQ(layout.toolMarginX, 6.0f * 4.5f);
    EXPECT_FLOAT_EQ(layout.actionButtonWidth, 4.5f * 32.0f * 1.25f);
    EXPECT_FLOAT_EQ(layout.toolBarWidth, 4.0f * 144.0f + 3.0f * 36.0f + 2.0f * 27.0f);
    EXPECT_FLOAT_EQ(layout.toolBarX, 1280.0f - layout.toolBarWidth / 2.0f);

    SetEmulatedPlatformID(1);
    ComputeInventoryPanelLayout();
    layout = GetInventoryLayout();
    EXPECT_FLOAT_EQ(layout.actionButtonWidth, 3.5f * 32.0f * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(layout.buttonColumnHeight, 5.0f * 3.5f * 32.0f * 0.6f * 1.5f + 6.0f * 18.0f);
}

TEST_F(InventoryPanelLayoutTest, TheGridHoldsWholeCellsOfTheVisibleWidth)
{
    SetupScreenInfo(1024, 768, 0);
    GetInventoryLayout().tabColumnWidth = 0.0f;
    ComputeInventoryPanelLayout();
    const InventoryLayout& layout = GetInventoryLayout();
    // 0.83 x 1024 = 849.92 px visible: ten 80 px cells after the first 16 px gap.
    EXPECT_FLOAT_EQ(layout.gridWidth, 10.0f * 80.0f + 16.0f);
    EXPECT_FLOAT_EQ(layout.inventoryBGWidth, layout.gridWidth + 20.0f);
    EXPECT_FLOAT_EQ(layout.gridHeight, 0.6f * 768.0f);
    EXPECT_FLOAT_EQ(layout.panelMaxHeight, layout.toolBarHeight + layout.gridHeight + 16.0f);

    // A tab column narrows the grid by whole cells.
    GetInventoryLayout().tabColumnWidth = 70.0f;
    ComputeInventoryPanelLayout();
    EXPECT_FLOAT_EQ(GetInventoryLayout().gridWidth, 9.0f * 80.0f + 16.0f);
}

}  // namespace
