// A dozen bursts of the game's own catalogue on the generated particle sheets, drawn by the software
// renderer and compared with the reviewed picture in reference/catalogue-bursts.png: in reading
// order a spray of drops, a shatter of chips, a glow, the crown of five, shards at a target, a smoke
// puff, saw-toothed streaks toward a target, sparks, a pop-up beside the emitter, a ring of eight,
// a curve shatter and a slash toward a target, each in its own cell of a 4 x 3 grid.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "source/particles/ParticleEmitter.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/particles/BurstTestRig.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

constexpr const char* kCatalogueReference = "tests/source/particles/reference/catalogue-bursts.png";
constexpr int kPictureTolerance = 8;
constexpr double kPictureShare = 0.01;

struct SceneBurst {
    int32_t type;
    float direction;
    int32_t perBurst;  // 0: the type's own
};

// Row by row; each stands in the middle of its 80 x 80 cell and aims 30 pixels right and 20 up.
constexpr SceneBurst kScene[] = {
    {1, 0, 8}, {66, 0, 6}, {352, 0, 0}, {460, 0, 5},
    {488, 0, 6}, {653, 1, 3}, {776, 0, 4}, {862, 0, 8},
    {925, 0, 3}, {988, 0, 8}, {1016, 0, 6}, {921, 0, 0},
};

class BurstScreenshotTest : public testsupport::BurstTest {
protected:
    BurstScreenshotTest() : BurstTest(320, 240) {}
};

TEST_F(BurstScreenshotTest, ADozenBurstsMatchTheReviewedPicture)
{
    ASSERT_EQ(m_sheetsCopied, kParticleSheetCount);
    ParticleManager& manager = m_rig->m_manager;
    manager.SetFrameDrawer(nullptr);
    manager.SetView({0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    m_rig->m_random.SetSeed(5);
    int32_t cell = 0;
    for (const SceneBurst& burst : kScene) {
        const CL_Vec2<float> at{40.0f + 80.0f * static_cast<float>(cell % 4), 40.0f + 80.0f * static_cast<float>(cell / 4)};
        ParticleEmitter& e = m_rig->Start(burst.type, at, burst.direction);
        e.m_vars.m_targetPos = at + CL_Vec2<float>{30.0f, -20.0f};
        if (burst.perBurst > 0)
            e.m_vars.m_particlesPerBurst = burst.perBurst;
        ++cell;
    }
    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([this, &manager](VariantList*) {
        FillBackground(MakeColor(24, 28, 44, 255));
        manager.RenderBehind();
        manager.RenderOverlay();
        manager.RenderMain();
    });
    for (int32_t frame = 0; frame < 12; ++frame) {
        m_rig->m_world.m_clock.Step();
        manager.Update();
        RunFrame();
    }
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kCatalogueReference, kPictureTolerance, kPictureShare);
}

}  // namespace
