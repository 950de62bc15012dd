// Particles link to emitters by checked references: an emitter that is destroyed, copied or moved
// (avatars keep emitters by value) never leaves a particle reading freed memory, and a pool slot
// given to another owner is another emitter.
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "tests/support/game/particles/ParticleTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kFollowType = 10;  // endless

class EmitterRefTest : public ::testing::Test {
protected:
    EmitterRefTest()
    {
        m_world.m_catalogue.SetType(kFollowType, [](ParticleManager&, ParticleEmitter& e, ParticleV2& particle) {
            particle.m_lifetime = 100.0f;
            particle.LinkEmitter(&e);
            particle.m_bFollowEmitter = true;
        });
    }

    // An emitter outside the pool (as an avatar keeps one), set up and burst once.
    void BurstOwnEmitter(ParticleEmitter& emitter, CL_Vec2<float> pos)
    {
        emitter.Setup(kFollowType, pos, 0.0f, false);
        emitter.m_vars.m_particlesPerBurst = 1;
        emitter.EmitBurst();
    }

    testsupport::ParticleTestWorld m_world;
    ParticleV2& m_first = *m_world.m_manager.GetParticleV2(0);
};

TEST_F(EmitterRefTest, ADestroyedEmitterEndsItsFollowers)
{
    auto emitter = std::make_unique<ParticleEmitter>();
    BurstOwnEmitter(*emitter, {10.0f, 10.0f});
    EXPECT_EQ(m_first.GetLinkedEmitter(), emitter.get());
    emitter.reset();
    EXPECT_EQ(m_first.GetLinkedEmitter(), nullptr);
    m_world.RunFrame();
    EXPECT_EQ(m_first.m_effectType, 0);
}

TEST_F(EmitterRefTest, AMovedEmitterTakesItsFollowersAlong)
{
    std::vector<ParticleEmitter> avatars(1);
    BurstOwnEmitter(avatars[0], {10.0f, 10.0f});
    avatars.reserve(64);  // moves the emitter to new storage
    avatars[0].m_vars.m_pos = {40.0f, 50.0f};
    EXPECT_EQ(m_first.GetLinkedEmitter(), &avatars[0]);
    m_world.RunFrame();
    EXPECT_EQ(m_first.m_pos, CL_Vec2<float>(40.0f, 50.0f));

    ParticleEmitter target;
    target = std::move(avatars[0]);
    EXPECT_EQ(m_first.GetLinkedEmitter(), &target);
}

TEST_F(EmitterRefTest, ACopyIsAnotherEmitterAndTheOriginalKeepsItsFollowers)
{
    ParticleEmitter original;
    BurstOwnEmitter(original, {10.0f, 10.0f});
    ParticleEmitter copy(original);
    ParticleEmitter assigned;
    assigned = original;
    EXPECT_NE(copy.GetRef(), original.GetRef());
    EXPECT_NE(assigned.GetRef(), original.GetRef());
    EXPECT_EQ(m_first.GetLinkedEmitter(), &original);
    EXPECT_EQ(copy.m_vars.m_effectType, kFollowType);
}

// Each take of a pool slot is an emitter of its own for the particles: a particle of a take that
// ended by itself, or that the pool stopped, is linked to nothing once the slot is given out again,
// so it never follows, drags or draws with the emitter of the slot's next owner.
TEST_F(EmitterRefTest, AParticleOfOneTakeOfAPoolSlotIsNotLinkedToTheNext)
{
    ParticleManager& pool = m_world.m_manager;
    for (const bool stoppedByThePool : {false, true}) {
        SCOPED_TRACE(stoppedByThePool ? "stopped by the pool" : "ended by itself");
        EmitterHandle first = pool.StartOwnedEmitter(kFollowType, {10.0f, 10.0f}, 0.0f, false, {5, 900});
        ParticleEmitter* emitter = pool.GetEmitter(first);
        ASSERT_NE(emitter, nullptr);
        const int32_t slot = first.m_slot;
        m_first.LinkEmitter(emitter);
        if (stoppedByThePool)
            pool.StopEmitter(first);
        else
            emitter->Stop();
        EmitterHandle next = pool.StartOwnedEmitter(kFollowType, {40.0f, 40.0f}, 0.0f, false, {6, 900});
        ASSERT_EQ(next.m_slot, slot);
        EXPECT_EQ(m_first.GetLinkedEmitter(), nullptr);
        pool.StopEmitter(next);
    }
}

TEST(EmitterRegistryTest, ReusedSlotsDoNotReviveOldReferences)
{
    EmitterRef old;
    {
        ParticleEmitter emitter;
        old = emitter.GetRef();
        EXPECT_EQ(EmitterRegistry::Resolve(old), &emitter);
    }
    ParticleEmitter next;
    EXPECT_EQ(EmitterRegistry::Resolve(old), nullptr);
    EXPECT_EQ(EmitterRegistry::Resolve(EmitterRef{}), nullptr);
    EXPECT_EQ(EmitterRegistry::Resolve(EmitterRef{1u << 30, 1}), nullptr);
}

}  // namespace
