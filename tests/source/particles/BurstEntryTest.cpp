// Bursts through the game's own entry: an effect the server starts ("OnParticleEffectV2") bursts
// in the client's frames with its type's row, and a burst that starts emitters while every emitter
// slot is taken never takes over the emitter that is bursting.
#include "engine/core/VariantList.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

namespace {

class BurstEntryTest : public testsupport::GameSessionTest {
protected:
    BurstEntryTest()
    {
        StartClient();
        GameLogic()->CreateWorld();
    }

    void StartEffect(uint32_t type, CL_Vec2<float> at, float direction)
    {
        VariantList list;
        list.Get(0).SetUint32(type);
        list.Get(1).SetVector2(at);
        list.Get(2).SetFloat(direction);
        list.Get(3).SetFloat(0.0f);
        GameLogic()->GetFunction("OnParticleEffectV2")->Call(&list);
    }

    ParticleManager& Particles() { return *GameLogic()->GetWorldRenderer()->GetParticleManager(); }

    const ParticleV2* FindParticle(int32_t type)
    {
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            if (Particles().GetParticleV2(i)->m_effectType == type)
                return Particles().GetParticleV2(i);
        }
        return nullptr;
    }

    int32_t CountEmitters(int32_t type)
    {
        int32_t count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* e = Particles().GetEmitter(slot);
            count += e->m_bActive && e->m_vars.m_effectType == type ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BurstEntryTest, AnEffectTheServerStartsBurstsWithItsTypesRowInTheClientsFrames)
{
    // Type 352: a glow of cell (2, 0) for 0.8 seconds, faded in from 0.2.
    StartEffect(352, {200.0f, 150.0f}, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return FindParticle(352) != nullptr; })) << "no particle of type 352 was made";
    const ParticleV2& p = *FindParticle(352);
    EXPECT_EQ(p.m_frames[0], CL_Vec2<int>(2, 0));
    EXPECT_EQ(p.m_lifetime, 0.8f);
    EXPECT_EQ(p.m_startAlpha, 0.2f);
    EXPECT_TRUE(p.m_bAlphaPhases);
}

TEST_F(BurstEntryTest, ABurstThatStartsAnEmitterInAFullPoolKeepsItsOwnSlot)
{
    // Type 735 runs without end and starts an emitter of type 740 with every particle; 31 endless
    // emitters of type 42 (of the same priority) fill the rest of the pool behind it.
    StartEffect(735, {200.0f, 150.0f}, 1.0f);
    ASSERT_EQ(Particles().GetEmitter(0)->m_vars.m_effectType, 735);
    for (int32_t k = 1; k < ParticleManager::kEmitterCount; ++k)
        StartEffect(42, {50.0f + static_cast<float>(k), 100.0f}, 0.0f);
    ASSERT_EQ(CountEmitters(42), ParticleManager::kEmitterCount - 1) << "the pool is full";
    RunFor(500);
    const ParticleEmitter& bursting = *Particles().GetEmitter(0);
    EXPECT_TRUE(bursting.m_bActive);
    EXPECT_EQ(bursting.m_vars.m_effectType, 735) << "the bursting emitter's slot was taken over";
    // Each started emitter of type 740 took a type-42 slot instead (it bursts once and ends).
    EXPECT_LT(CountEmitters(42), ParticleManager::kEmitterCount - 1);
    EXPECT_EQ(CountEmitters(735), 1);
}

}  // namespace
