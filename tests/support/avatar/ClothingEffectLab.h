// The avatar lab's bench for the clothing effects: a networked owner and its render record standing
// in a small loaded world, the world's real particle manager on a fixed clock, the owner as the
// local player, and the counts a test reads back (legacy particles and managed emitters by type).
// Render objects made for a test note the effect calls of the pass.
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "tests/support/game/particles/FixedParticleClock.h"
#include "world/World.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// A worn object that notes "UpdateEffects <item>" for each effect call the pass makes on it.
class EffectNotingRenderObject : public AvatarRenderObject {
public:
    EffectNotingRenderObject(int32_t itemId, int32_t slot, std::vector<std::string>& journal)
        : AvatarRenderObject(slot, itemId), m_journal(journal)
    {
    }
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override
    {
        m_pAvatarRenderData = d;
        m_journal.push_back("UpdateEffects " + std::to_string(m_itemId));
    }
    bool UsesEffectPosition() override { return usesEffectPosition; }

    bool usesEffectPosition = false;

private:
    std::vector<std::string>& m_journal;
};

class ClothingEffectLab : public HeadlessTest {
protected:
    ClothingEffectLab()
    {
        platform::SeedRuntimeRandom(11);
        m_particles.SetClock(&m_clock);
        const std::vector<uint8_t> bytes = WorldBlobBuilder(8, 8).Build();
        EXPECT_TRUE(m_world.LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        m_host.tileMap = m_world.GetTileMap();
        m_host.localAvatar = &m_owner;
        m_owner.m_pos = {90, 170};
        m_owner.m_size = {20, 30};
        m_record.m_pNetAvatar = &m_owner;
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
    }

    // Wears `item` in `slot`, in the record's copy and the owner's displayed set alike.
    void Wear(ClothingSlot slot, uint16_t item)
    {
        m_record.m_clothes[slot] = item;
        m_owner.m_clothes[slot] = item;
    }

    void Pass(bool tick300, bool tick100, bool tick2000, bool tick50)
    {
        m_record.UpdateClothingEffects(tick300, tick100, tick2000, tick50);
    }
    void PassWithAllTicks() { Pass(true, true, true, true); }
    void PassWithoutTicks() { Pass(false, false, false, false); }

    int LegacyCount(int32_t type) { return CountLegacyParticles(m_particles, type); }

    std::vector<ParticleEmitter*> ManagedEmitters(int32_t type)
    {
        std::vector<ParticleEmitter*> found;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == type)
                found.push_back(emitter);
        }
        return found;
    }

    // A slot emitter running `type` that only counts down its start delay when advanced, so a test
    // can see whether the pass advanced it.
    ParticleEmitter& ParkedEmitter(ClothingSlot slot, int32_t type)
    {
        ParticleEmitter& emitter = m_record.m_clothingParticles[slot];
        emitter.Setup(type, {0, 0}, 0, false);
        emitter.m_vars.m_startDelay = 100;
        return emitter;
    }
    static bool Advanced(const ParticleEmitter& emitter) { return emitter.m_vars.m_startDelay < 100; }

    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> files;
        for (const auto& sound : m_host.sounds)
            files.push_back(sound.file);
        return files;
    }

    AvatarLabHost m_host;
    FixedParticleClock m_clock;
    ParticleManager m_particles;
    World m_world;
    NetAvatar m_owner;
    AvatarRenderData m_record;
    std::vector<std::string> m_journal;
};

}  // namespace testsupport
