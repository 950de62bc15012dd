// Legacy effects by id: composite ids and their sounds, the key removal, the cap and the plain slot
// rule of the 512-slot pool.
#include "source/particles/Particle.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Effects are spawned by id, and the tests read the outcome straight from the pool: the slot index
// returned, the slot's fields and the sounds the world recorded. A slot of type 0 is free. Several
// tests count on an empty pool being filled from slot 0 upwards, so the order of spawns decides
// which index is checked. Where each case needs an empty pool and sound list, it makes its own
// ParticleTestWorld instead of using the fixture's.
class LegacyEffectsTest : public ::testing::Test {
protected:
    // A negative type counts every occupied slot. Free slots are left out first, so Live(0) gives
    // 0 and cannot be used to count them.
    int32_t Live(int32_t type = -1)
    {
        int32_t live = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const int32_t t = m_manager.GetParticle(i)->m_type;
            live += t != 0 && (type < 0 || t == type) ? 1 : 0;
        }
        return live;
    }

    testsupport::ParticleTestWorld m_world;
    ParticleManager& m_manager = m_world.m_manager;
};

TEST_F(LegacyEffectsTest, RingCompositeSpawnsItsGroupsAndItsOwnParticle)
{
    const int32_t own = m_manager.SpawnEffect(204, 100.0f, 100.0f, 0.0f, 1.0f, 0.0f, 0);
    // 36 ring children of type 205 and the composite's own particle.
    EXPECT_EQ(Live(), 37);
    EXPECT_EQ(Live(205), 36);
    ASSERT_GE(own, 0);
    EXPECT_EQ(m_manager.GetParticle(own)->m_type, 204);

    // Slots 0 to 36 are taken by the first composite; 36 more children fill 37 to 72, and the
    // particle of 343 itself comes last, in 73.
    EXPECT_EQ(m_manager.SpawnEffect(343, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0), 73);
    // One sound for both composites and all their children.
    ASSERT_EQ(m_world.m_sounds.m_sounds.size(), 1u);
    EXPECT_STREQ(m_world.m_sounds.m_sounds[0].file, "audio/secret.wav");
}

TEST_F(LegacyEffectsTest, CompositeCountsFollowTheCallersScale)
{
    // The scale is the number of children, up to 20. Zero, anything above 20 and NaN all fall back
    // to 20.
    const struct {
        float scale;
        int32_t children;
    } cases[] = {{0.0f, 20}, {5.0f, 5}, {20.0f, 20}, {25.0f, 20}, {std::nanf(""), 20}};
    for (const auto& c : cases) {
        testsupport::ParticleTestWorld world;
        // This composite keeps no particle of its own, so it returns -1 and the result must not be
        // used as an index.
        EXPECT_EQ(world.m_manager.SpawnEffect(125, 0.0f, 0.0f, 0.0f, c.scale, 0.0f, 0), -1);
        int32_t live = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            live += world.m_manager.GetParticle(i)->m_type == 124 ? 1 : 0;
        EXPECT_EQ(live, c.children) << "scale " << c.scale;
        EXPECT_STREQ(world.m_sounds.m_sounds.back().file, "audio/pop.wav");
    }
}

TEST_F(LegacyEffectsTest, KeyedIdsReplaceTheOldParticleOfTheSameKey)
{
    // Ids 132 and 148 share their keys: a spawn of either removes an older particle of either with
    // the same key. The key is passed as the scale too, because these ids can take m_param from
    // the scale, as NetIdFromTheScaleFollowsTheProtocol shows.
    m_manager.SpawnEffect(132, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 7);
    m_manager.SpawnEffect(148, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 7);
    m_manager.SpawnEffect(148, 0.0f, 0.0f, 0.0f, 8.0f, 0.0f, 8);
    m_manager.SpawnEffect(132, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 7);
    EXPECT_EQ(Live(), 2);
    // The second spawn already replaced the first in slot 0; key 8 kept slot 1.
    EXPECT_EQ(m_manager.GetParticle(0)->m_type, 132);
    EXPECT_EQ(m_manager.GetParticle(1)->m_param, 8);
}

TEST_F(LegacyEffectsTest, CappedIdsRecycleTheOneWithLeastLife)
{
    for (int32_t i = 0; i < 30; ++i) {
        // Both ids count towards one cap of 30: the even slots hold 197, the odd ones 42.
        const int32_t index = m_manager.SpawnEffect(i % 2 ? 42 : 197, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, i);
        m_manager.GetParticle(index)->m_life = 10.0f + static_cast<float>(i);
    }
    // Lives run from 10 to 39, so slot 0 would be the one to go; this makes it slot 12. That slot
    // holds a 197, so the 42 spawned next also shows that one id can push out the other.
    m_manager.GetParticle(12)->m_life = 1.0f;
    EXPECT_EQ(m_manager.SpawnEffect(42, 5.0f, 6.0f, 0.0f, 3.0f, 0.0f, 99), 12);
    EXPECT_EQ(Live(), 30);
    EXPECT_EQ(m_manager.GetParticle(12)->m_param, 99);
    EXPECT_EQ(m_manager.GetParticle(12)->m_x, 5.0f);
    EXPECT_EQ(m_manager.GetParticle(12)->m_y, 6.0f);
}

TEST_F(LegacyEffectsTest, ChanceIdsActOnceInFourUnderAFixedSeed)
{
    int32_t spawned = 0;
    for (int32_t i = 0; i < 400; ++i) {
        const int32_t before = Live();
        // Alternates between ids 281 and 294.
        m_manager.SpawnEffect(281 + (i % 2) * 13, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        spawned += Live() - before;
    }
    // One in four of 400 is 100, and the bounds leave 30 either way. The total also stays far
    // below the 512 slots, where Live() would stop growing.
    EXPECT_GT(spawned, 70);
    EXPECT_LT(spawned, 130);
}

TEST_F(LegacyEffectsTest, FullPoolRecyclesTheLowestPriorityEarliestFirst)
{
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        m_manager.SpawnEffect(1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // All priorities are equal, so the lowest index is taken.
    EXPECT_EQ(m_manager.SpawnEffect(2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    m_manager.GetParticle(300)->m_priority = 0;
    EXPECT_EQ(m_manager.SpawnEffect(2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0), 300);
    // Splats are set up to be recycled first: the next spawn takes the splat's slot, not slot 0.
    m_manager.GetParticle(0)->m_priority = 50;
    // Slot 0 is chosen because 50 is now the lowest priority in the pool, and the splat then
    // brings its own priority of 0.
    EXPECT_EQ(m_manager.SpawnEffect(225, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(m_manager.GetParticle(0)->m_priority, 0);
    m_manager.GetParticle(1)->m_priority = 50;
    // Priority 0 in slot 0 loses to the 50 in slot 1, although both are below the rest.
    EXPECT_EQ(m_manager.SpawnEffect(2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(m_manager.GetParticle(m_manager.SpawnEffect(380, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0))->m_startDelayMs, 100u);
}

TEST_F(LegacyEffectsTest, AimedEffectsTakeTheDirectionAndDistance)
{
    EXPECT_TRUE(ParticleManager::IsAimedEffect(10));
    EXPECT_FALSE(ParticleManager::IsAimedEffect(11));
    m_manager.SpawnEffectToward(10, {0.0f, 0.0f}, {0.0f, 30.0f});
    // Straight along positive y is 90 degrees.
    EXPECT_FLOAT_EQ(m_manager.GetParticle(0)->m_angle, 90.0f);
    // Id 10 draws at a 32nd of the distance it is given.
    EXPECT_FLOAT_EQ(m_manager.GetParticle(0)->m_scale, 30.0f / 32.0f);
    m_manager.SpawnEffectToward(35, {0.0f, 0.0f}, {0.0f, 30.0f});
    EXPECT_FLOAT_EQ(m_manager.GetParticle(1)->m_angle, 90.0f);
    // Id 35 gets the direction but not the distance, which leaves its scale at 0.
    EXPECT_EQ(m_manager.GetParticle(1)->m_scale, 0.0f);
}

TEST_F(LegacyEffectsTest, KeyedParticlesMoveWithTheirOrigin)
{
    const int32_t index = m_manager.SpawnEffect(197, 10.0f, 20.0f, 0.0f, 0.0f, 0.0f, 4);
    m_manager.SpawnEffect(197, 10.0f, 20.0f, 0.0f, 0.0f, 0.0f, 5);
    m_manager.MoveEffectParticles(4, 3.0f, -2.0f);
    EXPECT_EQ(m_manager.GetParticle(index)->m_x, 13.0f);
    // The move applies to the position and to the origin: x goes from 10 to 13, and the origin's y
    // from 20 to 18.
    EXPECT_EQ(m_manager.GetParticle(index)->m_originY, 18.0f);
    // The second particle took the next slot; its key is 5, so it stays where it was.
    EXPECT_EQ(m_manager.GetParticle(index + 1)->m_x, 10.0f);
}

TEST_F(LegacyEffectsTest, FrameStepMovesAgesAfterTheStartDelayAndEnds)
{
    // Type 15 has no rule of its own: it only moves and ages.
    Particle& p = *m_manager.GetParticle(m_manager.SpawnEffect(15, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0));
    p.m_vx = 50.0f;
    p.m_life = 0.1f;
    p.m_startDelayMs = 40;
    m_world.RunFrame();  // 20 ms of the 40 ms delay: no ageing yet
    EXPECT_FLOAT_EQ(p.m_life, 0.1f);
    // The delay holds back ageing but not movement: 50 units a second for 20 ms is 1.
    EXPECT_FLOAT_EQ(p.m_x, 1.0f);
    // At most one of these frames goes on the rest of the delay, and five of 20 ms use up the life
    // of 0.1 s.
    m_world.RunFrames(6);
    EXPECT_EQ(p.m_type, 0);

    Particle& waiting = *m_manager.GetParticle(m_manager.SpawnEffect(20, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0));
    waiting.m_vx = 50.0f;
    waiting.m_life = 1.0f;
    waiting.m_frame = 100;  // type 20 stands still while it waits
    m_world.RunFrame();
    // Unlike m_startDelayMs above, this wait, kept in m_frame, stops the movement as well.
    EXPECT_EQ(waiting.m_x, 0.0f);

    Particle& broken = *m_manager.GetParticle(m_manager.SpawnEffect(15, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0));
    // NaN compares false with everything, so a simple check for life at or below zero would keep
    // this particle for good; it has to end on its first frame.
    broken.m_life = std::nanf("");
    m_world.RunFrame();
    EXPECT_EQ(broken.m_type, 0);
}

TEST_F(LegacyEffectsTest, SetupSoundsAndIdsThatBecomeAnother)
{
    // Some ids are variants of a base id and keep their distance from it in m_frame: 40 becomes 37
    // with frame 3, and 350 becomes 348 with frame 2. For others the angle or scale decides on the
    // sound: 69 plays at angle 1 but not 2, 106 at scale 0 but not 1, and 114 at 3.0 but not 2.9.
    const struct {
        int32_t id;
        float angle;
        float scale;
        int32_t type;
        int32_t frame;
        const char* sound;  // null: none
    } cases[] = {
        {37, 0.0f, 0.0f, 37, 0, "audio/launch.wav"},  {38, 0.0f, 0.0f, 37, 1, "audio/launch.wav"},
        {40, 0.0f, 0.0f, 37, 3, "audio/launch.wav"},  {350, 0.0f, 0.0f, 348, 2, "audio/launch.wav"},
        {357, 0.0f, 0.0f, 354, 3, "audio/launch.wav"}, {42, 0.0f, 0.0f, 42, 0, "audio/splat.wav"},
        {69, 1.0f, 0.0f, 69, 0, "audio/metal_destroy.wav"}, {69, 2.0f, 0.0f, 69, 0, nullptr},
        {106, 0.0f, 0.0f, 106, 0, "audio/skel.wav"},  {106, 0.0f, 1.0f, 106, 0, nullptr},
        {114, 0.0f, 3.0f, 114, 0, "audio/magic.wav"}, {114, 0.0f, 2.9f, 114, 0x00FF0000, nullptr},
        {208, 0.0f, 0.0f, 208, 0, "audio/mlaunch.wav"}, {198, 0.0f, 0.0f, 198, 0, "audio/choir.wav"},
        {395, 0.0f, 0.0f, 395, 0, nullptr},
    };
    for (const auto& c : cases) {
        // A new world for each row, so the sound list holds this spawn's sounds and no earlier
        // ones.
        testsupport::ParticleTestWorld world;
        const int32_t index = world.m_manager.SpawnEffect(c.id, 1.0f, 2.0f, c.angle, c.scale, 0.0f, 0);
        const Particle& p = *world.m_manager.GetParticle(index);
        EXPECT_EQ(p.m_type, c.type) << "id " << c.id;
        EXPECT_EQ(p.m_frame, c.frame) << "id " << c.id;
        if (c.sound) {
            ASSERT_EQ(world.m_sounds.m_sounds.size(), 1u) << "id " << c.id;
            EXPECT_STREQ(world.m_sounds.m_sounds[0].file, c.sound);
            EXPECT_EQ(world.m_sounds.m_sounds[0].pos, CL_Vec2<float>(1.0f, 2.0f));
        } else {
            EXPECT_TRUE(world.m_sounds.m_sounds.empty()) << "id " << c.id;
        }
    }
    int32_t becameAnother = 0;
    for (int32_t i = 0; i < 200; ++i)
        becameAnother += m_manager.GetParticle(m_manager.SpawnEffect(22, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0))->m_type == 23;
    // Id 22 turns into 23 about half the time, so around 100 of 200 are expected.
    EXPECT_GT(becameAnother, 60);
    EXPECT_LT(becameAnother, 140);
}

TEST_F(LegacyEffectsTest, NetIdFromTheScaleFollowsTheProtocol)
{
    for (const int32_t id : {83, 132, 148}) {
        SetServerProtocolVersion(27);
        // Up to protocol 27 the scale is a number to convert, so 7.0 gives 7. The key argument is
        // 0, which shows that the value came from the scale.
        EXPECT_EQ(m_manager.GetParticle(m_manager.SpawnEffect(id, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 0))->m_param, 7);
        SetServerProtocolVersion(28);
        // From protocol 28 the scale's bits are taken as they are: 0x40E00000 is how a 32-bit
        // float stores 7.0.
        EXPECT_EQ(m_manager.GetParticle(m_manager.SpawnEffect(id, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 0))->m_param,
                  0x40E00000);
    }
    // The version is global and not part of the fixture, so it is put back for the tests that
    // follow.
    SetServerProtocolVersion(0);
}

}  // namespace
