// The legacy per-type update rules that matter most: held lives, bursts and their spawn counts,
// chained generations, the glider's crash, splats that keep their slot, avatar-bound types and a
// burst that recycles its own slot in a full pool.
#include "source/particles/Particle.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

class LegacyUpdateRulesTest : public ::testing::Test {
protected:
    Particle& Spawn(int32_t id, float x, float y, float angle, float scale, float value = 0.0f, int32_t param = 0)
    {
        return *m_manager.GetParticle(m_manager.SpawnEffect(id, x, y, angle, scale, value, param));
    }

    int32_t Live(int32_t type)
    {
        int32_t live = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            live += m_manager.GetParticle(i)->m_type == type ? 1 : 0;
        return live;
    }

    int32_t SoundsNamed(std::string_view file)
    {
        int32_t count = 0;
        for (const auto& sound : m_world.m_sounds.m_sounds)
            count += file == sound.file ? 1 : 0;
        return count;
    }

    testsupport::ParticleTestWorld m_world;
    ParticleManager& m_manager = m_world.m_manager;
};

TEST_F(LegacyUpdateRulesTest, HeldLifeEndsOnlyByScale)
{
    Particle& p = Spawn(314, 0.0f, 0.0f, 0.0f, 0.0f);
    p.m_scale = 0.1f;  // 2.5 per second: gone after 40 ms and a little
    m_world.RunFrames(2);
    EXPECT_EQ(p.m_type, 314);
    EXPECT_FLOAT_EQ(p.m_life, 0.3f);
    m_world.RunFrame();
    EXPECT_EQ(p.m_type, 0);
}

TEST_F(LegacyUpdateRulesTest, RocketSparksCarryItsFrameOrEachTheirOwn)
{
    for (const int32_t frame : {2, 3}) {
        testsupport::ParticleTestWorld world;
        // The rocket sits above free slots, so its sparks land below it and keep their first velocity
        // until the next frame.
        for (int32_t i = 0; i < 100; ++i)
            world.m_manager.SpawnEffect(228, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const int32_t rocketIndex = world.m_manager.SpawnEffect(37, 0.0f, 500.0f, 0.0f, 0.0f, 0.0f, 0);
        Particle& rocket = *world.m_manager.GetParticle(rocketIndex);
        for (int32_t i = 0; i < 100; ++i)
            world.m_manager.GetParticle(i)->m_type = 0;
        rocket.m_frame = frame;
        rocket.m_vy = -1.0f;  // the top of its flight this frame
        world.RunFrame();
        int32_t positive = 0;
        int32_t negative = 0;
        int32_t sparks = 0;
        int32_t flashes = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle& p = *world.m_manager.GetParticle(i);
            flashes += p.m_type == 1 ? 1 : 0;
            if (p.m_type != 41)
                continue;
            ++sparks;
            // A spark's frame is the absolute value of the rocket's (its scale argument).
            EXPECT_LE(p.m_frame, 2);
            positive += p.m_vx * p.m_vx + p.m_vy * p.m_vy >= 170.0f * 170.0f ? 1 : 0;
            negative += p.m_vx * p.m_vx + p.m_vy * p.m_vy < 170.0f * 170.0f ? 1 : 0;
            if (frame == 2) {
                EXPECT_EQ(p.m_frame, 2);
            }
        }
        EXPECT_EQ(sparks, 48) << "frame " << frame;
        EXPECT_EQ(flashes, 1);
        if (frame == 2) {
            EXPECT_EQ(positive, 32);  // positive scale: the faster spread
            EXPECT_EQ(negative, 16);
        }
        ASSERT_EQ(world.m_sounds.m_sounds.size(), 2u);
        EXPECT_STREQ(world.m_sounds.m_sounds[1].file, "audio/fire_pop.wav");
    }
}

TEST_F(LegacyUpdateRulesTest, ShellBurstGrowsWithTheClampedGraphicsSetting)
{
    const struct {
        float detail;
        int32_t confetti;
    } cases[] = {{0.0f, 14}, {1.0f, 68}, {0.5f, 41}, {5.0f, 68}, {-2.0f, 14},
                 {std::numeric_limits<float>::quiet_NaN(), 14}};
    for (const auto& c : cases) {
        testsupport::ParticleTestWorld world;
        world.m_game.m_graphicDetail = c.detail;
        Particle& shell = *world.m_manager.GetParticle(world.m_manager.SpawnEffect(92, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                                                   0));
        shell.m_vy = -1.0f;
        world.RunFrame();
        int32_t confetti = 0;
        int32_t flashes = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            confetti += world.m_manager.GetParticle(i)->m_type == 91 ? 1 : 0;
            flashes += world.m_manager.GetParticle(i)->m_type == 1 ? 1 : 0;
        }
        EXPECT_EQ(confetti, c.confetti) << "detail " << c.detail;
        EXPECT_EQ(flashes, 1);
    }
}

TEST_F(LegacyUpdateRulesTest, ChainedSparkPassesOneGenerationFewerOn)
{
    Particle& spark = Spawn(86, 0.0f, 0.0f, 0.0f, 1.0f);
    spark.m_life = 0.19f;  // past its branching point
    m_world.RunFrame();
    EXPECT_EQ(spark.m_alpha, 2.0f);
    ASSERT_EQ(Live(86), 2);
    Particle* child = nullptr;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        Particle& p = *m_manager.GetParticle(i);
        if (p.m_type == 86 && &p != &spark)
            child = &p;
    }
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_frame, 0);
    child->m_life = 0.19f;
    m_world.RunFrame();
    EXPECT_EQ(Live(86), 2);  // neither branches again: the child has no generation left
}

TEST_F(LegacyUpdateRulesTest, GliderCrashesIntoASolidTile)
{
    m_world.m_game.m_tileAt = [](CL_Vec2<float> point) {
        return ParticleTileView{true, 0, point.x >= 100.0f};
    };
    Particle& glider = Spawn(191, 99.5f, 0.0f, 0.0f, 40.0f);
    m_world.RunFrames(2);
    ASSERT_EQ(glider.m_frame, 2);
    EXPECT_EQ(SoundsNamed("audio/wood_damage.wav"), 1);
    EXPECT_LT(glider.m_vx, 0.0f);  // turned back at a tenth of its speed
    EXPECT_GT(glider.m_life, 3.0f);
    m_world.RunFrames(250);
    EXPECT_EQ(glider.m_type, 0);  // slowed to a stop and ended
}

TEST_F(LegacyUpdateRulesTest, SplatKeepsItsSlot)
{
    const int32_t index = m_manager.SpawnEffect(155, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    m_world.RunFrames(13);
    const Particle& p = *m_manager.GetParticle(index);
    EXPECT_EQ(p.m_type, 157);
    EXPECT_EQ(p.m_priority, 0);
    EXPECT_EQ(p.m_vy, 20.0f);
    EXPECT_EQ(SoundsNamed("audio/splat.wav"), 1);
}

TEST_F(LegacyUpdateRulesTest, HomingShotAimedAtItselfLandsInPlace)
{
    Particle& shot = Spawn(164, 40.0f, 50.0f, 40.0f, 50.0f);
    m_world.RunFrames(26);
    EXPECT_EQ(shot.m_type, 165);
    EXPECT_EQ(shot.m_x, 40.0f);
    EXPECT_EQ(shot.m_y, 50.0f);
    EXPECT_TRUE(std::isfinite(shot.m_angle));
}

TEST_F(LegacyUpdateRulesTest, AvatarBoundTypesEndWithoutTheirAvatar)
{
    ParticleAvatarView avatar;
    avatar.netId = 4;
    avatar.pos = {100.0f, 100.0f};
    avatar.size = {20.0f, 30.0f};
    avatar.facing = 1;
    m_world.m_game.m_avatars[4] = avatar;
    Particle& badge = Spawn(132, 0.0f, 0.0f, 0.0f, 4.0f);
    Particle& cloud = Spawn(17, 105.0f, 105.0f, 0.0f, 0.0f, 0.0f, 9);
    m_world.RunFrame();
    EXPECT_FLOAT_EQ(badge.m_x, 110.0f + 1.0f - 2.0f);
    EXPECT_EQ(badge.m_frame, 1);
    ASSERT_EQ(m_world.m_game.m_states.size(), 1u);
    EXPECT_EQ(m_world.m_game.m_states[0].netId, 4);
    EXPECT_EQ(m_world.m_game.m_states[0].state, ParticleAvatarState::kTimedState3);

    cloud.m_param = 4;  // its own avatar is not touched
    m_world.RunFrame();
    EXPECT_EQ(m_world.m_game.m_states.size(), 1u);
    EXPECT_EQ(badge.m_type, 132);
    m_world.m_game.m_avatars.erase(4);
    m_world.RunFrame();
    EXPECT_EQ(badge.m_type, 0);
}

TEST_F(LegacyUpdateRulesTest, BurstThatTakesItsOwnSlotLeavesTheNewEffectAlone)
{
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        Spawn(228, 0.0f, 0.0f, 0.0f, 0.0f);  // long-lived, nothing of their own
    Particle& rocket = Spawn(37, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(&rocket, m_manager.GetParticle(0));
    rocket.m_frame = 3;
    rocket.m_vy = -1.0f;
    m_world.RunFrame();
    // Every spawn of the burst recycled slot 0; the last spark is what it holds, intact.
    EXPECT_EQ(rocket.m_type, 41);
    EXPECT_GT(rocket.m_life, 1.9f);
    EXPECT_LE(rocket.m_frame, 2);
}

}  // namespace
