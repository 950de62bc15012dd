// The world renderer's particles: emitters started through the world model's view burst in the
// renderer's own manager, its update runs them, and its draw puts each pass at its place in the
// world's order (behind particles under the foreground tiles, the main pass over them), through the
// world camera and its additive switch.
#include "tests/source/world/WorldRenderTest.h"

#include "tests/support/game/particles/FixedParticleClock.h"
#include "tests/support/game/particles/TestBurstCatalogue.h"

#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kWorldParticlesBlock = 40;  // a foreground drawn from the test sheet's cell (3, 4)
constexpr int32_t kWorldParticlesFront = 14;  // emitter types of one burst of one particle
constexpr int32_t kWorldParticlesBehind = 15;

// The shared particle sheet: cell (0, 0) opaque red, cell (1, 0) opaque green, the rest clear.
testsupport::PictureColor WorldParticleSheetPixel(int32_t x, int32_t y)
{
    if (y >= 32 || x >= 64)
        return {0, 0, 0, 0};
    return x < 32 ? testsupport::PictureColor{255, 0, 0, 255} : testsupport::PictureColor{0, 255, 0, 255};
}

class WorldParticlesTest : public WorldRenderTest {
protected:
    WorldParticlesTest()
    {
        WriteProgramFile("game/particles.hxtex",
                         testsupport::MakePictureTextureFile(512, 512, 512, 512, true, WorldParticleSheetPixel));
        PlaceTileItem(kWorldParticlesBlock, 17, 1, 3, 4);
        LoadItems();
        testsupport::WorldBlobBuilder blob(4, 4);
        blob.Tile(1, 1).foreground = kWorldParticlesBlock;
        blob.Tile(2, 1).foreground = kWorldParticlesBlock;
        MakeWorld(blob);
        m_renderer->GetParticleManager()->SetClock(&m_clock);
        m_catalogue.SetType(kWorldParticlesFront, [](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
            p.m_lifetime = 10.0f;
            p.m_startScale = {0.5f, 0.5f};
        });
        m_catalogue.SetType(kWorldParticlesBehind, [](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
            p.m_lifetime = 10.0f;
            p.m_startScale = {0.5f, 0.5f};
            p.m_frames[0] = {1, 0};
            p.m_bBehind = true;
        });
    }

    // A particle bursts in the update after its emitter starts and is drawn from the next one on.
    void DrawFrames(int32_t count)
    {
        for (int32_t frame = 0; frame < count; ++frame) {
            AdvanceMs(20);
            m_clock.Step();
            DrawFrame();
        }
    }

    static bool IsColor(const platform::render::Pixel& pixel, uint8_t r, uint8_t g, uint8_t b)
    {
        return pixel.r == r && pixel.g == g && pixel.b == b;
    }

    testsupport::FixedParticleClock m_clock;
    testsupport::TestBurstCatalogue m_catalogue;
};

TEST_F(WorldParticlesTest, EachPassDrawsAtItsPlaceInTheWorldOrder)
{
    ASSERT_NE(m_renderer->GetParticleManager()->GetSurface(), nullptr);
    EXPECT_EQ(m_renderer->GetParticleSurface(), m_renderer->GetParticleManager()->GetSurface());
    // Avatars and backgrounds reach the world's particles without the renderer at hand.
    EXPECT_EQ(GetWorldParticleManager(), m_renderer->GetParticleManager());
    EXPECT_EQ(GetParticleManager(m_renderer.get()), m_renderer->GetParticleManager());
    EXPECT_GE(m_renderer->StartEmitter(kWorldParticlesFront, {48.0f, 48.0f}, 0), 0);
    EXPECT_GE(m_renderer->StartEmitter(kWorldParticlesBehind, {80.0f, 48.0f}, 0), 0);
    EXPECT_GE(m_renderer->StartEmitter(kWorldParticlesBehind, {80.0f, 80.0f}, 0), 0);
    DrawFrames(3);

    // In front of a block; behind a block, hidden by it; behind, over an empty tile.
    EXPECT_TRUE(IsColor(At(48, 48), 255, 0, 0));
    const auto hidden = CellAt(At(80, 48));
    ASSERT_TRUE(hidden.has_value());
    EXPECT_EQ(hidden->x, 3);
    EXPECT_EQ(hidden->y, 4);
    EXPECT_TRUE(IsColor(At(80, 80), 0, 255, 0));
    // The sprites are 16 pixels across, centred on their points.
    EXPECT_FALSE(IsColor(At(48 + 12, 48), 255, 0, 0));
    EXPECT_FALSE(IsColor(At(80, 80 + 12), 0, 255, 0));
}

// The marks the tile drawing puts on tiles: a sheet cell at a screen point, scaled by the zoom.
TEST_F(WorldParticlesTest, ASheetCellIsDrawnAtItsScreenPointAtTheCamerasZoom)
{
    m_zoom = {2.0f, 2.0f};
    DrawFrame();
    DrawFrame([this] { m_renderer->GetParticleManager()->DrawSheetCell({16.0f, 16.0f}, 1, 0); });
    for (const auto& inside : {CL_Vec2<int32_t>{17, 17}, CL_Vec2<int32_t>{78, 78}})
        EXPECT_TRUE(IsColor(At(inside.x, inside.y), 0, 255, 0));
    EXPECT_FALSE(IsColor(At(82, 82), 0, 255, 0));
    EXPECT_FALSE(IsColor(At(14, 14), 0, 255, 0));
}

// A half-transparent additive particle over a block: added to the block's colour while the camera's
// additive switch is on, blended premultiplied over it while it is off.
TEST_F(WorldParticlesTest, TheCamerasAdditiveSwitchDecidesHowAdditiveParticlesBlend)
{
    struct Case {
        bool additive;
        CL_Vec2<float> at;  // the centre of one of the two blocks
        uint8_t blue;
    };
    // The block's blue is 180: kept by adding red, halved by blending half over it.
    const Case cases[] = {{true, {48.0f, 48.0f}, 180}, {false, {80.0f, 48.0f}, 90}};
    m_catalogue.SetType(kWorldParticlesFront, [](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
        p.m_lifetime = 10.0f;
        p.m_startScale = {0.5f, 0.5f};
        p.m_startAlpha = 0.5f;
        p.m_particleBlend = 1;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.additive);
        m_renderer->GetCamera()->m_bAdditive = c.additive;
        ASSERT_GE(m_renderer->StartEmitter(kWorldParticlesFront, c.at, 0), 0);
        DrawFrames(3);
        const auto pixel = At(static_cast<int32_t>(c.at.x), static_cast<int32_t>(c.at.y));
        EXPECT_NEAR(pixel.b, c.blue, 2);
        EXPECT_GT(pixel.r, 120);
    }
}

}  // namespace
