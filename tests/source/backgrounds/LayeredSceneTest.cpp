// What the layered scenes add to the layer engine: the autumn leaves spread from the screen centre
// while the camera is zoomed in, the floating islands bobbing, the mist bands of the misty
// mountains drawn in three groups between the rows, and the haze skyline between its back bands.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "source/backgrounds/Background_Autumn.h"
#include "source/backgrounds/Background_FloatingIslands.h"
#include "source/backgrounds/Background_Haze.h"
#include "source/backgrounds/Background_Treasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::BackgroundDraw;

using LayeredSceneTest = BackgroundTest;

TEST_F(LayeredSceneTest, AutumnLeavesSpreadOutWhileTheViewIsNarrow)
{
    struct LeafCase {
        float zoom;
        float leafZoom;
    };
    for (const LeafCase& row : {LeafCase{1.0f, 1.0f}, LeafCase{4.0f, 2.0f}}) {
        m_host.m_cameraZoom = {row.zoom, row.zoom};
        Background_Autumn autumn;
        autumn.SetScreenSize(m_host.m_screen);
        autumn.Reset(true);
        const CL_Vec2<float> before = autumn.m_frontLayers[0].m_pos;
        m_host.m_stepMs = 0;
        autumn.Update();
        EXPECT_FLOAT_EQ(autumn.m_leafZoom, row.leafZoom);
        const Background_Customizable::RenderObject& leaf = autumn.m_frontLayers[0];
        // The leaf sits z times as far from the centre while it is drawn, and back after.
        EXPECT_NEAR(leaf.m_pos.x - 512.0f, (before.x - 512.0f) * row.leafZoom, 0.01f);
        EXPECT_FLOAT_EQ(leaf.m_stepScale[0].x, row.leafZoom);
        autumn.RenderForeground({}, 0.05f);
        EXPECT_NEAR(autumn.m_frontLayers[0].m_pos.x, before.x, 0.01f);
    }
}

TEST_F(LayeredSceneTest, EveryIslandLayerBobsButTheSky)
{
    Background_FloatingIslands islands;
    islands.SetScreenSize(m_host.m_screen);
    islands.Reset(true);
    ASSERT_EQ(islands.m_backLayers.size(), 17u);
    EXPECT_EQ(islands.m_bobPhases.size(), 16u);
    EXPECT_EQ(islands.m_backLayers[0].m_depth, 99999);
    EXPECT_EQ(islands.m_backLayers[1].m_depth, 10000);
    islands.Update();
    EXPECT_FLOAT_EQ(islands.m_backLayers[0].m_cameraVelocity.y, 0.0f);
    for (size_t i = 1; i < islands.m_backLayers.size(); ++i)
        EXPECT_NEAR(islands.m_backLayers[i].m_cameraVelocity.y, std::sin(islands.m_bobPhases[i - 1]) * 0.2f, 1e-5f);
}

TEST_F(LayeredSceneTest, MistBandsComeInThreeGroupsBetweenTheMountainRows)
{
    WritePicture("game/haze.hxtex", 512, 128);
    WritePicture("game/mtn_1.hxtex", 1180, 256);
    Background_Treasure treasure;
    treasure.SetScreenSize(m_host.m_screen);
    treasure.Reset(true);
    m_host.m_settings["graphic_detail"] = 29.5f / 30.0f;
    treasure.Update();
    ASSERT_EQ(treasure.m_activeCount, 29u);
    m_host.ClearDraws();
    treasure.Render({}, 1.0f);
    // The bands of the last group (18 to 28) come after the nearest mountain row.
    size_t nearRow = 0;
    size_t bandsAfter = 0;
    for (size_t i = 0; i < m_host.m_draws.size(); ++i) {
        if (m_host.m_draws[i].file == "game/mtn_1.hxtex")
            nearRow = i;
    }
    for (size_t i = nearRow; i < m_host.m_draws.size(); ++i)
        bandsAfter += m_host.m_draws[i].file == "game/haze.hxtex" ? 1 : 0;
    size_t bandRows = 0;
    for (uint32_t band = 18; band < 29; ++band)
        bandRows += treasure.m_bands[band].alpha > 0.0f ? 1 : 0;
    EXPECT_GE(bandsAfter, bandRows);
    EXPECT_GT(bandsAfter, 0u);
}

TEST_F(LayeredSceneTest, TheHazeSkylineSitsBetweenTheBackBands)
{
    WritePicture("game/city2_skyline.hxtex", 512, 128);
    WritePicture("game/haze.hxtex", 512, 128);
    Background_Haze haze;
    haze.m_bSunsetSky = true;
    haze.SetColor(64, 255, 64);
    haze.SetScreenSize(m_host.m_screen);
    haze.Reset(true);
    for (size_t i = 0; i < haze.m_puffs.size(); ++i)
        haze.m_puffs[i].front = false;
    haze.Update();
    m_host.ClearDraws();
    haze.Render({}, 1.0f);
    const std::vector<BackgroundDraw> skyline = m_host.DrawsOf("game/city2_skyline.hxtex");
    ASSERT_FALSE(skyline.empty());
    // Ten bands (each one row of tiles) before the skyline, ten after.
    size_t first = m_host.m_draws.size();
    for (size_t i = 0; i < m_host.m_draws.size(); ++i) {
        if (m_host.m_draws[i].file == "game/city2_skyline.hxtex") {
            first = i;
            break;
        }
    }
    size_t bandTilesBefore = 0;
    for (size_t i = 0; i < first; ++i)
        bandTilesBefore += m_host.m_draws[i].file == "game/haze.hxtex" ? 1 : 0;
    EXPECT_GE(bandTilesBefore, 10u);
    EXPECT_EQ(haze.m_activeCount, 20u);
}

}  // namespace
