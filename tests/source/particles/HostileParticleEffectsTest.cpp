// Effects whose values a lying server chooses: scales and values beyond the int range, which the
// legacy rules turn into cell steps and frames (the sanitized build stops at any overflow while the
// frames after them are drawn), paintball bursts for ids that are no paintball, whose unknown
// colour is logged once for each id rather than once for each particle, and a burst that draws
// from the world's own tile page, which must leave the page cut as the tiles use it.
#include "engine/core/VariantList.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldSheetFiles.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using testsupport::LoopbackGameServer;

constexpr float kBeyondInt = 3.0e9f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr const char* kUnknownColourLine = "un-defined color";

void SendLegacyEffect(LoopbackGameServer& server, uint32_t id, float angle, float scale)
{
    VariantList list;
    list.Get(0).SetString("OnParticleEffect");
    list.Get(1).SetUint32(id);
    list.Get(2).SetVector2({64.0f, 64.0f});
    list.Get(3).SetFloat(angle);
    list.Get(4).SetFloat(scale);
    server.SendCall(list);
}

void SendEffect(LoopbackGameServer& server, uint32_t type, float direction)
{
    VariantList list;
    list.Get(0).SetString("OnParticleEffectV2");
    list.Get(1).SetUint32(type);
    list.Get(2).SetVector2({64.0f, 64.0f});
    list.Get(3).SetFloat(direction);
    list.Get(4).SetFloat(0.0f);
    server.SendCall(list);
}

class HostileParticleEffectsTest : public testsupport::HostileServerTest {};

TEST_F(HostileParticleEffectsTest, ScalesBeyondTheIntGiveCellStepsThatDrawSafely)
{
    // Type 19 steps its cell by the effect's scale.
    EnterWorld();
    for (const float scale : {kBeyondInt, -kBeyondInt, kInfinity, -kInfinity}) {
        SCOPED_TRACE(scale);
        SendLegacyEffect(m_server, 19, 0.0f, scale);
        ASSERT_TRUE(AnswersPing());
        RunFor(600);
    }
}

TEST_F(HostileParticleEffectsTest, AnIdThatIsNoPaintballIsLoggedOnceForEachId)
{
    // Type 209 takes the paintball from the effect's direction and bursts many particles; a flood of
    // bursts for two unknown ids.
    EnterWorld();
    const size_t before = CountLogged(kUnknownColourLine);
    for (int k = 0; k < 20; ++k) {
        SendEffect(m_server, 209, 123457.0f);
        SendEffect(m_server, 209, 123459.0f);
    }
    ASSERT_TRUE(AnswersPing());
    RunFor(1000);
    EXPECT_EQ(CountLogged(kUnknownColourLine) - before, 2u);
}

TEST_F(HostileParticleEffectsTest, ABurstFromTheTilePageLeavesThePageInTheTilesCells)
{
    // Type 37 draws "game/tiles_page9.hxtex" cut 16 x 16; the world's tiles draw the same cached
    // surface in 32-pixel cells, as the tile sheets are cut when a world loads them.
    constexpr const char* kPage = "game/tiles_page9.hxtex";
    ASSERT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), kPage));
    EnterWorld();
    SurfaceAnim* page = LoadWorldSheet(kPage);
    ASSERT_NE(page, nullptr);
    page->SetupAnimBySize(32, 32);
    ASSERT_NE(page->GetWidth() / 16, 32) << "the two cuts must differ on the generated page";
    const CL_Rect<float> spikes = page->GetFrameRect(2, 5);

    SendEffect(m_server, 37, 0.0f);
    ParticleManager& particles = *GameLogic()->GetWorldRenderer()->GetParticleManager();
    const auto drawsFromThePage = [&] {
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const ParticleV2& p = *particles.GetParticleV2(i);
            if (p.m_effectType == 37 && p.m_pSurface == page)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil(drawsFromThePage)) << "no particle of type 37 drawing from the tile page";
    // Frames drawn while the burst's particles live.
    RunFor(500);
    ASSERT_TRUE(drawsFromThePage()) << "the particles ended before the frames after the burst";
    EXPECT_EQ(page->GetFrameWidth(), 32.0f);
    EXPECT_EQ(page->GetFrameHeight(), 32.0f);
    EXPECT_EQ(page->GetFramesX(), page->GetWidth() / 32);
    EXPECT_EQ(page->GetFrameRect(2, 5), spikes);
}

// The values a caller gives the legacy ring children (205, 340, 342: the frame they flip to and draw
// from), beyond the int either way, in frames of the particle world.
TEST(LegacyEffectValuesTest, ValuesBeyondTheIntGiveFramesThatFlipAndDrawSafely)
{
    testsupport::ParticleTestWorld world;
    for (const int32_t id : {205, 340, 342}) {
        for (const float value : {kBeyondInt, -kBeyondInt, kInfinity, -kInfinity}) {
            SCOPED_TRACE(testing::Message() << "id " << id << ", value " << value);
            const int32_t index = world.m_manager.SpawnEffect(id, 100.0f, 100.0f, 0.0f, 0.05f, value, 0);
            ASSERT_GE(index, 0);
            world.RunFrames(20);
            EXPECT_EQ(world.m_manager.GetParticle(index)->m_type, 0) << "the particle never ended";
        }
    }
}

}  // namespace
