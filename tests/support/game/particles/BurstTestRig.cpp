/*
 * Runs single bursts in a test particle world and reports which pool records each took, along with
 * its random draws and allocations. Burst finds those records by marking the whole pool
 * beforehand, so it overwrites the base x velocity of particles already alive. The fixture copies
 * the sheets before it builds the rig.
 */
#include "tests/support/game/particles/BurstTestRig.h"

#include "source/particles/ParticleSheets.h"
#include "tests/support/game/particles/AllocationCount.h"
#include "tests/support/game/GeneratedGameData.h"

namespace testsupport {

BurstTestRig::BurstTestRig() : m_world(1, 20, WorldBursts::kGameCatalogue), m_manager(m_world.m_manager)
{
    FillSentinels();
}

void BurstTestRig::FillSentinels()
{
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        ParticleV2& p = *m_manager.GetParticleV2(i);
        p.m_frames.fill({kSentinel, kSentinel});
        p.m_target = {static_cast<float>(kSentinel), static_cast<float>(kSentinel)};
    }
}

ParticleEmitter& BurstTestRig::Start(int32_t type, CL_Vec2<float> pos, float direction, bool playSound)
{
    const int32_t slot = m_manager.StartEmitter(type, pos, direction, playSound);
    // A negative slot means no emitter was started; the reference then falls back to slot 0,
    // whatever that holds.
    return *m_manager.GetEmitter(slot < 0 ? 0 : slot);
}

std::vector<ParticleV2*> BurstTestRig::Burst(ParticleEmitter& emitter)
{
    // The pool hands a record out by zeroing its base velocity: a marked velocity that is zero after
    // the burst shows which records it took.
    constexpr float kUntaken = -12345.0f;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        m_manager.GetParticleV2(i)->m_vx = kUntaken;
    const int64_t drawsBefore = m_random.GetDrawCount();
    {
        // The inner scope ends the counting before the result vector below grows, so the vector's
        // own allocations stay out of the figure.
        const AllocationCount counted;
        emitter.EmitBurst();
        m_lastAllocations = counted.Get();
    }
    m_lastDraws = m_random.GetDrawCount() - drawsBefore;
    std::vector<ParticleV2*> taken;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        ParticleV2* p = m_manager.GetParticleV2(i);
        // Exact comparison works because the mark is stored and read back unchanged. Unmarked
        // records go back to zero so the mark never reaches a later update.
        if (p->m_vx != kUntaken)
            taken.push_back(p);
        else
            p->m_vx = 0.0f;
    }
    return taken;
}

std::vector<int32_t> BurstTestRig::ActiveSlots(int32_t except)
{
    std::vector<int32_t> slots;
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
        if (slot != except && m_manager.GetEmitter(slot)->m_bActive)
            slots.push_back(slot);
    }
    return slots;
}

BurstTest::BurstTest(uint32_t width, uint32_t height) : AppRenderTest(width, height)
{
    for (const char* file : kParticleSheetFiles)
        m_sheetsCopied += CopyGeneratedGameFile(m_program.Path(), file) ? 1 : 0;
    m_rig = std::make_unique<BurstTestRig>();
}

BurstTest::~BurstTest()
{
    // Drops the rig while the base class's application still exists.
    m_rig.reset();
}

}  // namespace testsupport
