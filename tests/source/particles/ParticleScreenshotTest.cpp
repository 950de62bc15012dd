// A few bursts drawn by the software renderer through the shared particle sheet and the camera,
// compared with the reviewed picture in reference/particle-bursts.png: a ring of tinted discs
// flying out and fading, a spinning diamond trail falling under gravity and two overlapping additive
// red glows (type 1 is the red preset), over a dark background.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kReference = "tests/source/particles/reference/particle-bursts.png";
constexpr const char* kLegacyReference = "tests/source/particles/reference/legacy-particles.png";
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;
constexpr uint32_t kSide = 160;

constexpr int32_t kRingType = 5;  // one burst
constexpr int32_t kTrailType = 10;  // endless
constexpr int32_t kGlowType = 1;  // one burst

// The shared sheet: 32-pixel cells; (0, 0) a soft white disc, (1, 0) a white diamond, every other
// cell a square ring whose colour tells its column and row apart.
testsupport::PictureColor SheetPixel(int32_t x, int32_t y)
{
    const int32_t cellX = x / 32;
    const int32_t cellY = y / 32;
    const float dx = static_cast<float>(x % 32) - 15.5f;
    const float dy = static_cast<float>(y % 32) - 15.5f;
    if (cellY != 0 || cellX > 1) {
        const float edge = std::max(std::abs(dx), std::abs(dy));
        if (edge > 11.0f || edge < 5.0f)
            return {0, 0, 0, 0};
        return {static_cast<uint8_t>(80 + 10 * cellX), static_cast<uint8_t>(80 + 10 * cellY), 230, 255};
    }
    if (cellX == 0) {
        const float d = std::sqrt(dx * dx + dy * dy);
        const int alpha = d >= 14.0f ? 0 : static_cast<int>(255.0f * (1.0f - d / 14.0f));
        return {255, 255, 255, static_cast<uint8_t>(alpha)};
    }
    if (cellX == 1 && std::abs(dx) + std::abs(dy) < 13.0f)
        return {255, 255, 255, 255};
    return {0, 0, 0, 0};
}

class ParticleScreenshotTest : public testsupport::AppRenderTest {
protected:
    ParticleScreenshotTest() : AppRenderTest(kSide, kSide)
    {
        WriteProgramFile("game/particles.hxtex",
                         testsupport::MakePictureTextureFile(512, 512, 512, 512, true, SheetPixel));
    }

    void SetUpTypes(testsupport::TestBurstCatalogue& catalogue)
    {
        // Ten discs of one burst, 36 degrees apart.
        catalogue.SetType(kRingType, [this](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
            const float a = static_cast<float>(m_ringIndex++) * 36.0f * 3.14159265f / 180.0f;
            p.m_lifetime = 2.0f;
            p.m_startVelocity = {std::cos(a) * 90.0f, std::sin(a) * 90.0f};
            p.m_startScale = {0.4f, 0.4f};
            p.m_bLerpColor = true;
            p.m_endColor = {0.2f, 0.4f, 1.0f};
            p.m_bFadeAlpha = true;
            p.m_endAlpha = 0.0f;
        });
        catalogue.SetType(kTrailType, [](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
            p.m_lifetime = 0.8f;
            p.m_frames[0] = {1, 0};
            p.m_startVelocity = {25.0f, -40.0f};
            p.m_bGravity = true;
            p.m_gravity = {0.0f, 120.0f};
            p.m_startSpin = 180.0f;
            p.m_startColor = {1.0f, 0.8f, 0.1f};
            p.m_startScale = {0.4f, 0.4f};
        });
        catalogue.SetType(kGlowType, [](ParticleManager&, ParticleEmitter&, ParticleV2& p) {
            p.m_lifetime = 5.0f;
            p.m_startScale = {1.5f, 1.5f};
            p.m_particleBlend = 1;
            p.m_startAlpha = 0.7f;
        });
    }

    // `frames` frames of the world as the world renderer runs them, over a dark background.
    void RunScene(testsupport::ParticleTestWorld& world, int32_t frames)
    {
        ParticleManager& manager = world.m_manager;
        const boost::signals2::scoped_connection drawing =
            m_app->RenderSignal.connect([this, &manager](VariantList*) {
                FillBackground(MakeColor(20, 24, 40, 255));
                manager.RenderBehind();
                manager.RenderOverlay();
                manager.RenderMain();
            });
        for (int32_t frame = 0; frame < frames; ++frame) {
            world.m_clock.Step();
            manager.Update();
            RunFrame();
        }
    }

    int32_t m_ringIndex = 0;
};

TEST_F(ParticleScreenshotTest, BurstsMatchTheReviewedPicture)
{
    testsupport::ParticleTestWorld world(11);
    ParticleManager& manager = world.m_manager;
    ASSERT_NE(manager.GetSurface(), nullptr);
    manager.SetFrameDrawer(nullptr);
    manager.SetView({0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    SetUpTypes(world.m_catalogue);
    manager.StartEmitter(kRingType, {50.0f, 60.0f}, 0.0f, false);
    manager.StartEmitter(kTrailType, {90.0f, 40.0f}, 0.0f, false);
    manager.StartEmitter(kGlowType, {120.0f, 120.0f}, 0.0f, false);
    manager.StartEmitter(kGlowType, {130.0f, 110.0f}, 0.0f, false);

    RunScene(world, 25);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kReference, kChannelTolerance, kDifferingShare);
}

// Legacy effects on the shared sheet: a tumbling leaf pair, two sparks glowing additively, a note, a
// dye drop tinted by its packed colour and a rising smoke puff, after 20 frames.
TEST_F(ParticleScreenshotTest, LegacyParticlesMatchTheReviewedPicture)
{
    testsupport::ParticleTestWorld world(23);
    ParticleManager& manager = world.m_manager;
    ASSERT_NE(manager.GetSurface(), nullptr);
    manager.SetFrameDrawer(nullptr);
    manager.SetView({0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    manager.SpawnEffect(22, 30.0f, 40.0f, 0.0f, 0.0f, 0.0f, 0);
    manager.SpawnEffect(22, 60.0f, 40.0f, 0.0f, 0.0f, 0.0f, 0);
    manager.SpawnEffect(41, 100.0f, 60.0f, 45.0f, 1.0f, 0.0f, 0);
    manager.SpawnEffect(41, 110.0f, 60.0f, 200.0f, 2.0f, 0.0f, 0);
    manager.SpawnEffect(75, 40.0f, 110.0f, 0.0f, 0.0f, 0.0f, 0);
    manager.SpawnEffect(70, 120.0f, 120.0f, 0.0f, 0.0f, 3.0f, 0);
    manager.SpawnEffect(3, 80.0f, 140.0f, 0.0f, 1.0f, 0.0f, 0);

    RunScene(world, 20);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kLegacyReference, kChannelTolerance, kDifferingShare);
}

}  // namespace
