// The backgrounds that draw their own scenery, on a 1024 x 768 screen at a 20 ms step: hill rows
// against the camera, the fade-in, the number of sprites each graphic detail draws, the effects
// spawned, and the colours taken from items.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "source/backgrounds/Background_Default.h"
#include "source/backgrounds/Background_DigitalRain.h"
#include "source/backgrounds/Background_Jungle.h"
#include "source/backgrounds/Background_Mascot.h"
#include "source/backgrounds/Background_Maw.h"
#include "source/backgrounds/Background_Night.h"
#include "source/backgrounds/Background_Party.h"
#include "source/backgrounds/Background_Pineapple.h"
#include "source/backgrounds/Background_Snow.h"
#include "source/backgrounds/Background_Warp.h"
#include "source/items/ItemInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using testsupport::BackgroundDraw;

// The tests build backgrounds, often after changing the host's camera, step or items, and drive
// them through calls such as Reset, Update and Render. Results are read from the draws and effects
// that m_host records, or from the background's own fields. Draws pile up until ClearDraws, so a
// count taken after a second render needs a clear first. XsOf and CountFrames reduce the recorded
// draws to positions for one picture and to counts for one sprite frame.
class SceneryTest : public BackgroundTest {
protected:
    // Keeps the order of drawing, so the expected lists in the tests fix the tile order as well as
    // the positions.
    std::vector<float> XsOf(const std::string& file)
    {
        std::vector<float> xs;
        for (const BackgroundDraw& draw : m_host.DrawsOf(file))
            xs.push_back(draw.blit.pos.x);
        return xs;
    }
    // Matches by frame alone, whatever the picture, so it suits tests where no other sprite uses
    // the same frame.
    size_t CountFrames(int32_t frameX, int32_t frameY) const
    {
        size_t count = 0;
        for (const BackgroundDraw& draw : m_host.m_draws)
            count +=
                draw.kind == BackgroundDraw::Kind::Blit && draw.blit.frameX == frameX && draw.blit.frameY == frameY;
        return count;
    }
};

TEST_F(SceneryTest, TheBaseSkyAndItsFadeIn)
{
    Background background;
    // At detail 0.1 only the sky is drawn, and the fade does not advance: its alpha is still 1
    // afterwards.
    background.Render({}, 0.1f);
    ASSERT_EQ(m_host.m_draws.size(), 1u);
    EXPECT_EQ(m_host.m_draws[0].color, Background::kSkyColor);
    EXPECT_FLOAT_EQ(background.m_fadeAlpha, 1.0f);

    struct FadeCase {
        float alpha;
        size_t draws;
        uint32_t overlay;
        float after;
    };
    // Alpha 0.5 gives a white overlay with alpha byte 0x7F (0.5 x 255 = 127.5, cut to 127), and
    // the frame then takes 0.02 off. At 0.003 the fade counts as over: there is no overlay and the
    // value stays as it is.
    for (const FadeCase& row : {FadeCase{0.5f, 2, 0xFFFFFF7F, 0.48f}, FadeCase{0.003f, 1, 0, 0.003f}}) {
        m_host.ClearDraws();
        background.m_fadeAlpha = row.alpha;
        background.Render({}, 1.0f);
        ASSERT_EQ(m_host.m_draws.size(), row.draws);
        if (row.draws == 2) {
            EXPECT_EQ(m_host.m_draws[1].color, row.overlay);
        }
        EXPECT_FLOAT_EQ(background.m_fadeAlpha, row.after);
    }
}

TEST_F(SceneryTest, OnlyZoomTrackingBackgroundsTakeTheZoomAndThenItsXTwice)
{
    Background plain;
    plain.SetZoom({2.0f, 3.0f});
    EXPECT_EQ(plain.m_zoom, (CL_Vec2<float>{1.0f, 1.0f}));
    Background tracking;
    tracking.m_bTrackZoom = true;
    tracking.SetZoom({2.0f, 3.0f});
    // The y of 3 is dropped, so the scenery is scaled evenly.
    EXPECT_EQ(tracking.m_zoom, (CL_Vec2<float>{2.0f, 2.0f}));
}

TEST_F(SceneryTest, NightHillRowsSlideAgainstTheCamera)
{
    WritePicture("game/hills3.hxtex", 512, 128);
    Background_Night night(2);
    night.SetScreenSize(m_host.m_screen);
    struct RowCase {
        float cameraX;
        std::vector<float> xs;
    };
    // The row moves 0.2 pixels per camera pixel and wraps at the tile width of 512 x 2 = 1024.
    // Camera 6000 gives -1200, which wraps to -176, and the second tile follows at -176 + 1024 =
    // 848.
    const RowCase cases[] = {{0.0f, {0.0f, 1024.0f}}, {1000.0f, {-200.0f, 824.0f}}, {6000.0f, {-176.0f, 848.0f}}};
    for (const RowCase& row : cases) {
        m_host.ClearDraws();
        night.DrawHillRow(0, {row.cameraX, 0.0f});
        EXPECT_EQ(XsOf("game/hills3.hxtex"), row.xs) << row.cameraX;
    }
    // The draws here are those of the last row, as the loop clears before each one. The height
    // checked below comes to 768 + 2 - 92 = 678.
    const BackgroundDraw tile = m_host.DrawsOf("game/hills3.hxtex").at(0);
    EXPECT_FLOAT_EQ(tile.blit.pos.y, 768.0f + 2.0f - 46.0f * 2.0f);
    EXPECT_EQ(tile.blit.scale, (CL_Vec2<float>{2.0f, 2.0f}));
    EXPECT_EQ(tile.blit.alignment, 4u);
    EXPECT_EQ(tile.color, 0x000000FFu);
}

TEST_F(SceneryTest, DefaultHillsRowTwoMovesThreeTimesAsFarAsRowZero)
{
    // The pictures are 513 wide, yet the tiles are expected 1024 apart, which is 2 x 512 and not 2
    // x 513.
    WritePicture("game/hills3.hxtex", 513, 128);
    WritePicture("game/hills1.hxtex", 513, 128);
    Background_Default scenery;
    scenery.SetScreenSize(m_host.m_screen);
    scenery.DrawHillRow(0, {1000.0f, 0.0f});
    scenery.DrawHillRow(2, {1000.0f, 0.0f});
    EXPECT_EQ(XsOf("game/hills3.hxtex"), (std::vector<float>{-200.0f, 824.0f}));
    EXPECT_EQ(XsOf("game/hills1.hxtex"), (std::vector<float>{-600.0f, 424.0f}));
    EXPECT_FLOAT_EQ(m_host.DrawsOf("game/hills1.hxtex").at(0).blit.pos.y, 770.0f);
}

TEST_F(SceneryTest, DefaultCloudsShowAboveDetailPointFourAndTurnWhiteAboveEight)
{
    WritePicture("game/cloud.hxtex", 197, 100);
    Background_Default scenery;
    scenery.Reset(true);
    RunFrames(scenery, 1, 0.3f);
    EXPECT_TRUE(m_host.DrawsOf("game/cloud.hxtex").empty());
    m_host.ClearDraws();
    RunFrames(scenery, 1, 0.9f);
    const std::vector<BackgroundDraw> clouds = m_host.DrawsOf("game/cloud.hxtex");
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(clouds.empty());
    // The mask drops the alpha byte, so a cloud may have any opacity as long as its red, green and
    // blue are full.
    for (const BackgroundDraw& cloud : clouds)
        EXPECT_EQ(cloud.color & 0xFFFFFF00u, 0xFFFFFF00u);
}

TEST_F(SceneryTest, SnowflakesDrawnFollowDetailAndZoom)
{
    struct FlakeCase {
        float detail;
        float zoom;
        size_t flakes;
    };
    // Ten times the detail at zoom 4 gives 125 flakes rather than 250, so the count depends on
    // zoom as well as detail.
    for (const FlakeCase& row : {FlakeCase{0.1f, 1.0f, 25}, FlakeCase{1.0f, 4.0f, 125}, FlakeCase{0.0f, 1.0f, 0}}) {
        m_host.m_cameraZoom = {row.zoom, row.zoom};
        // Built anew for each row, after the camera zoom is set, so that Reset already sees that
        // zoom.
        Background_Snow snow;
        snow.Reset(true);
        m_host.ClearDraws();
        snow.RenderForeground({}, row.detail);
        EXPECT_EQ(CountFrames(15, 3), row.flakes) << row.detail << " " << row.zoom;
    }
}

TEST_F(SceneryTest, ACameraJumpScattersTheSnowOverTheNewView)
{
    Background_Snow snow;
    snow.Reset(true);
    m_host.m_cameraPos = {50000.0f, 50000.0f};
    // The first update after the jump starts the rescatter timer; the flake positions are checked
    // only after the second.
    snow.Update();
    EXPECT_GT(snow.m_snow.m_rescatterTimer, 0.0f);
    snow.Update();
    const CL_Rect<float> view = m_host.GetCameraViewRect();
    for (const Snowflake& flake : snow.m_snow.m_flakes) {
        // Flakes may lie up to 64 pixels outside the view on either side.
        EXPECT_GE(flake.x, view.left - 64.0f);
        EXPECT_LE(flake.x, view.right + 64.0f);
    }
}

TEST_F(SceneryTest, WarpDrawsItsShareOfStarsAndFillsAtLowDetail)
{
    Background_Warp warp(48);
    warp.SetScreenSize(m_host.m_screen);
    warp.Reset(true);
    warp.Render({}, 0.5f);
    // Half detail draws 100 stars, and the 1 is a further blit that is not part of that share.
    EXPECT_EQ(m_host.CountDraws(BackgroundDraw::Kind::Blit), 1u + 100u);
    m_host.ClearDraws();
    warp.Render({}, 0.1f);
    ASSERT_EQ(m_host.CountDraws(BackgroundDraw::Kind::Fill), 1u);
    // Reads the last draw, so the check relies on the fill coming after anything else in the
    // frame.
    EXPECT_EQ(m_host.m_draws.back().color, 0x3F0901FFu);
}

TEST_F(SceneryTest, MawSpawnsTenSmallAndTwoBigEffectsInASecondLongFrame)
{
    // A single update covers the whole second, so it must spawn every effect due in that time, not
    // one of each kind.
    m_host.m_stepMs = 1000;
    Background_Maw maw;
    maw.Reset(true);
    maw.Update();
    size_t small = 0;
    size_t big = 0;
    for (const auto& effect : m_host.m_effects) {
        small += effect.id == 54;
        big += effect.id == 56;
    }
    EXPECT_EQ(small, 10u);
    EXPECT_EQ(big, 2u);
}

TEST_F(SceneryTest, SkyColoursFromItemColours)
{
    struct ColorCase {
        uint32_t color;
        bool invert;
        uint32_t sky;
    };
    // Colours are packed as 0xRRGGBBAA. Black is raised to 0x14 in each channel, and inverted
    // white ends up the same. The channels are not treated separately: 0x00000A keeps red at 0,
    // while 0x000A0A has its red raised to 0x14 too. 0x804020 is bright enough to pass unchanged.
    const ColorCase cases[] = {
        {0x000000FF, false, 0x141414FF}, {0xFFFFFFFF, true, 0x141414FF},  {0x00000AFF, false, 0x000014FF},
        {0x000A0AFF, false, 0x141414FF}, {0x804020FF, false, 0x804020FF},
    };
    for (const ColorCase& row : cases)
        EXPECT_EQ(BackgroundColorFromItemColor(row.color, row.invert), row.sky) << std::hex << row.color;
}

TEST_F(SceneryTest, ItemFieldsTakeTheirSeedColours)
{
    ItemInfo seed;
    seed.id = 3;
    seed.baseColor = 0x3060C0FF;
    seed.overlayColor = 0x10A020FF;
    ItemInfo block;
    block.id = 2;
    // Item 0 is not listed, so both backgrounds below fall back to item 2. Their colours come from
    // item 3, the record after it.
    m_host.m_items = {{2, &block}, {3, &seed}};
    Background_Pineapple pineapple;
    pineapple.SetItem(0, true, false, 20.0f);
    EXPECT_EQ(pineapple.m_itemId, 2);
    EXPECT_EQ(pineapple.m_colorA, 0x3060C0FFu);
    EXPECT_EQ(pineapple.m_colorB, 0x10A020FFu);
    EXPECT_EQ(pineapple.m_items.size(), 100u);

    Background_Mascot mascot;
    mascot.ApplyTileSettings({}, 0, 0);
    EXPECT_EQ(mascot.m_mainItemId, 2);
    // The base colour fills the first two particle slots and the overlay colour the last two.
    EXPECT_EQ(mascot.m_particleColors, (std::array<uint32_t, 4>{0x3060C0FF, 0x3060C0FF, 0x10A020FF, 0x10A020FF}));
    EXPECT_EQ(mascot.m_skyColorA, 0x3060C0FFu);
}

TEST_F(SceneryTest, RainColumnsNeverShareACellAndDrawTheirShare)
{
    // The occupied cells are static and outlive a background, so they are emptied both here and at
    // the end to keep tests from affecting one another.
    Background_DigitalRain::ResetOccupiedCells();
    m_host.m_worldTiles = {400, 60};
    Background_DigitalRain rain;
    rain.SetScreenSize(m_host.m_screen);
    rain.Reset(true);
    RunFrames(rain, 3, 0.15f);
    std::set<int32_t> cells;
    for (const std::vector<RainColumn>* list : {&rain.m_nearColumns, &rain.m_farColumns}) {
        for (const RainColumn& column : *list) {
            // A negative cell means the column holds none, so such columns are left out of the
            // comparison.
            if (column.cell >= 0) {
                EXPECT_TRUE(cells.insert(column.cell).second) << column.cell;
            }
        }
    }
    // Equal sizes show that no cell stays marked as occupied after its column has left it.
    EXPECT_EQ(cells.size(), Background_DigitalRain::s_occupiedCells.size());
    m_host.ClearDraws();
    rain.Render({}, 0.15f);
    std::set<float> farColumns;
    std::set<float> nearColumns;
    for (const BackgroundDraw& draw : m_host.m_draws) {
        if (draw.kind != BackgroundDraw::Kind::Text)
            continue;
        (draw.blit.scale.x < 0.5f ? farColumns : nearColumns).insert(draw.blit.pos.x);
    }
    EXPECT_LE(farColumns.size(), 30u);
    EXPECT_LE(nearColumns.size(), 4u);
    Background_DigitalRain::ResetOccupiedCells();
}

TEST_F(SceneryTest, TheFirstJungleFrameMovesTheHillsByTheWholeCameraPosition)
{
    WritePicture("game/jungle_hills.hxtex", 512, 256);
    Background_Jungle jungle;
    jungle.SetScreenSize(m_host.m_screen);
    // This is the background's first call with a camera position, so the move is measured from 0.
    jungle.Render({1000.0f, 0.0f}, 1.0f);
    // (1024 / 512) x (0 - 1000) x 0.2.
    EXPECT_EQ(XsOf("game/jungle_hills.hxtex"), (std::vector<float>{-400.0f}));
}

TEST_F(SceneryTest, DarkPartyCellsAreStillDrawn)
{
    Background_Party party;
    party.Reset(true);
    // Reset has to run first, as fill only changes cells that already exist.
    std::fill(party.m_cellBrightness.begin(), party.m_cellBrightness.end(), 0.0f);
    m_host.ClearDraws();
    party.Render({}, 1.0f);
    // More draws than cells are required, which keeps the last index of the loop in range.
    ASSERT_GT(m_host.m_draws.size(), party.m_cellBrightness.size());
    // Starts at 1 because the first draw is not a cell. A brightness of 0 still gives an alpha
    // byte of 1.
    for (size_t i = 1; i <= party.m_cellBrightness.size(); ++i)
        EXPECT_EQ(m_host.m_draws[i].color & 0xFFu, 1u);
}

}  // namespace
