/*
 * Swaps itself in for the installed burst catalogue and sets up particles from the test's table,
 * or with a default.
 */
#include "tests/support/game/particles/TestBurstCatalogue.h"

#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleV2.h"

namespace testsupport {

TestBurstCatalogue::TestBurstCatalogue() : m_pPrevious(GetBurstCatalogue())
{
    SetBurstCatalogue(this);
}

TestBurstCatalogue::~TestBurstCatalogue()
{
    Uninstall();
}

void TestBurstCatalogue::Uninstall()
{
    // Checking for itself leaves a catalogue installed later in place, and makes the destructor's
    // call harmless after an explicit Uninstall.
    if (GetBurstCatalogue() == this)
        SetBurstCatalogue(m_pPrevious);
}

void TestBurstCatalogue::SetUpParticle(ParticleManager& manager, ParticleEmitter& emitter, ParticleV2& particle)
{
    // The lookup uses the particle's own effect type, not the emitter's.
    const auto found = m_types.find(particle.m_effectType);
    if (found != m_types.end()) {
        found->second(manager, emitter, particle);
        return;
    }
    particle.m_lifetime = 1.0f;
    const float vx = RandomRangeFloat(-60.0f, 60.0f);
    const float vy = RandomRangeFloat(-60.0f, 60.0f);
    particle.m_startVelocity = {vx, vy};
}

void TestBurstCatalogue::FinishBurst(ParticleManager&, ParticleEmitter&)
{
    ++m_finishedBursts;
}

}  // namespace testsupport
