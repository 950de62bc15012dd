// The layered background's layers: where the tiling modes put their tiles, hue cycling, the order of
// equal depths, camera jumps, looping steps, and the sky-only draw at low detail.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "source/backgrounds/Background_Customizable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Layer = Background_Customizable::RenderObject;

// Holds one bare layer whose fields each test sets directly, so a test depends only on the values
// it names.
class CustomizableLayerTest : public BackgroundTest {
protected:
    // Step 0 is the one the layer stands on until Update moves it, and it has to be visible for
    // the draw tests.
    CustomizableLayerTest() { m_layer.m_stepVisible[0] = true; }

    // Empties the log first, so the positions returned, in draw order, come from this one render
    // with the camera at the origin.
    std::vector<float> DrawnX()
    {
        m_host.ClearDraws();
        m_layer.Render({0.0f, 0.0f});
        std::vector<float> xs;
        for (const testsupport::BackgroundDraw& draw : m_host.m_draws)
            xs.push_back(draw.blit.pos.x);
        return xs;
    }

    Layer m_layer;
};

TEST_F(CustomizableLayerTest, OverlappingTilesStartLeftOfTheScreenAndStepByWidthLessOverlap)
{
    m_layer.m_tileMode = 1;
    m_layer.m_pos = {10.0f, 50.0f};
    m_layer.m_tileWidth = 100.0f;
    m_layer.m_tileOverlap = 0.5f;
    m_layer.m_maxX = 300.0f;
    // The first tile starts one width left of the position, 10 - 100 = -90. The overlap counts on
    // both sides, so the step is 100 - 2 * 0.5 = 99. After 207 the next would be 306, past the
    // edge at 300.
    EXPECT_EQ(DrawnX(), (std::vector<float>{-90.0f, 9.0f, 108.0f, 207.0f}));
}

TEST_F(CustomizableLayerTest, GappedTilesStartTwoTilesBackAndRunToTheEdge)
{
    m_layer.m_tileMode = 3;
    m_layer.m_pos = {10.0f, 50.0f};
    m_layer.m_tileWidth = 100.0f;
    m_layer.m_maxX = 300.0f;
    // Starts at 10 - 2 * 100 = -190 and steps by the full width. The next tile would be at 310,
    // past 300.
    EXPECT_EQ(DrawnX(), (std::vector<float>{-190.0f, -90.0f, 10.0f, 110.0f, 210.0f}));
}

TEST_F(CustomizableLayerTest, ShimmeringTilesAreThreePassesEach)
{
    m_layer.m_tileMode = 3;
    m_layer.m_bShimmer = true;
    m_layer.m_tileWidth = 100.0f;
    m_layer.m_maxX = 50.0f;
    // Tiles at -100 and 0, three draws each.
    EXPECT_EQ(DrawnX().size(), 6u);
}

TEST_F(CustomizableLayerTest, HueWrapsOrTurnsBackAtTheRangeEnd)
{
    struct HueCase {
        bool pingPong;
        float hue;
        bool reverse;
    };
    // One second at 60 degrees takes 359.5 to 419.5. Wrapping subtracts 360 and leaves 59.5;
    // turning back mirrors the excess at the end, 360 - 59.5 = 300.5, and sets the reverse flag.
    for (const HueCase& row : {HueCase{false, 59.5f, false}, HueCase{true, 300.5f, true}}) {
        Layer layer;
        layer.m_bHueCycle = true;
        layer.m_hue = 359.5f;
        layer.m_hueSpeed = 60.0f;
        layer.m_bHuePingPong = row.pingPong;
        m_host.m_stepMs = 1000;
        layer.Update();
        EXPECT_FLOAT_EQ(layer.m_hue, row.hue);
        EXPECT_EQ(layer.m_bHueReverse, row.reverse);
    }
}

TEST_F(CustomizableLayerTest, DeeperLayersComeFirstAndEqualDepthsKeepTheirOrder)
{
    std::vector<Layer> layers(4);
    const int32_t depths[] = {5, 5, 99999, 7};
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i].m_depth = depths[i];
        // The phase serves here as a tag for the original index, so the order after sorting can be
        // read back.
        layers[i].m_phase = static_cast<int32_t>(i);
    }
    Background_Customizable::SortLayersByDepth(layers);
    std::vector<int32_t> order;
    for (const Layer& layer : layers)
        order.push_back(layer.m_phase);
    // Depth 99999 comes first, then 7, then the two layers of depth 5 as they were added. An
    // unstable sort could swap those two.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 0, 1}));
}

TEST_F(CustomizableLayerTest, ACameraJumpKeepsTheLastDisplacement)
{
    m_layer.m_bFollowCameraX = true;
    m_layer.m_parallaxSpeed = 10.0f;
    // The first call has no earlier position to measure from and only sets the starting point.
    m_layer.FollowCamera({0.0f, 0.0f});
    m_layer.FollowCamera({50.0f, 0.0f});
    // 50 pixels right at 20 ms and speed 10: the layer moves 10 pixels left per draw.
    EXPECT_FLOAT_EQ(m_layer.m_cameraVelocity.x, -10.0f);
    // A move of 600 pixels at the same rate would give -120. It is taken as a jump: the velocity
    // stays, but the position is stored, so the next move is measured from 650.
    m_layer.FollowCamera({650.0f, 0.0f});
    EXPECT_FLOAT_EQ(m_layer.m_cameraVelocity.x, -10.0f);
    EXPECT_FLOAT_EQ(m_layer.m_lastCameraPos.x, 650.0f);
}

TEST_F(CustomizableLayerTest, StepsLoopAndReturnToTheStartPosition)
{
    // A quarter second per update moves the layer 40 * 0.25 = 10 pixels and ends each half-second
    // step after exactly two updates.
    m_host.m_stepMs = 250;
    m_layer.m_bMoving = true;
    m_layer.m_stepCount = 2;
    m_layer.m_stepDuration = {0.5f, 0.5f};
    m_layer.m_stepVelocity[0] = {40.0f, 0.0f};
    m_layer.m_stepVelocity[1] = {40.0f, 0.0f};
    m_layer.m_bResetPosOnLoop = true;
    m_layer.m_startPos = m_layer.m_pos = {100.0f, 0.0f};
    m_layer.Update();
    m_layer.Update();
    EXPECT_EQ(m_layer.m_curStep, 1);
    EXPECT_FLOAT_EQ(m_layer.m_pos.x, 120.0f);
    m_layer.Update();
    m_layer.Update();
    EXPECT_EQ(m_layer.m_curStep, 0);
    // Without the reset the four updates would have left the layer at 140.
    EXPECT_FLOAT_EQ(m_layer.m_pos.x, 100.0f);
}

TEST_F(CustomizableLayerTest, LowDetailDrawsOnlyTheSkyAndMovesNoLayer)
{
    Background_Customizable background;
    background.SetSkyColor(0x11223344);
    Layer layer = background.MakeLayer(nullptr);
    layer.m_bFollowCameraX = true;
    layer.m_parallaxSpeed = 1.0f;
    background.AddBackLayer(layer);
    background.Render({10.0f, 0.0f}, 0.1f);
    ASSERT_EQ(m_host.m_draws.size(), 1u);
    EXPECT_EQ(m_host.m_draws[0].color, 0x11223344u);
    // Still set, so the layer has not followed the camera. The fade below has not advanced either.
    EXPECT_TRUE(background.m_backLayers[0].m_bFirstCameraUpdate);
    EXPECT_FLOAT_EQ(background.m_fadeAlpha, 1.0f);
}

TEST_F(CustomizableLayerTest, ParallaxLayersFitTheScreenWidthAndFollowAtScaleTimesSpeed)
{
    // Written before the layer is added, since the scale is worked out from the picture's width:
    // 512 at scale 2 fills 1024.
    WritePicture("game/row.hxtex", 512, 128);
    Background_Customizable background;
    background.AddParallaxLayer(900, 2, "game/row.hxtex", 0.5f, 30.0f, 0xFFFFFFFF, {0.0f, 700.0f}, false, false, 0.0f,
                                false, false, 0.5f, false, false);
    const Layer& layer = background.m_backLayers.at(0);
    EXPECT_FLOAT_EQ(layer.m_stepScale[0].x, 2.0f);
    EXPECT_FLOAT_EQ(layer.m_tileWidth, 1024.0f);
    // The speed of 30 times the scale of 0.5.
    EXPECT_FLOAT_EQ(layer.m_parallaxSpeed, 15.0f);
    EXPECT_EQ(layer.m_tileMode, 1);
    EXPECT_TRUE(layer.m_bWrapX);
    EXPECT_EQ(layer.m_alignment, 4);
}

}  // namespace
