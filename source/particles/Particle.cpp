#include "source/particles/Particle.h"

#include "source/particles/LegacyRules.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"

// Types that move themselves, or stand still while they wait.
bool Particle::HasSharedMotion() const
{
    switch (m_type) {
    case 28:
    case 54:
    case 116: return false;
    case 20: return m_frame <= 0;
    case 213: return m_scale <= 0.0f;
    default: return true;
    }
}

void Particle::Update(ParticleManager& manager)
{
    const IParticleClock& clock = manager.GetClock();
    const float dt = static_cast<float>(clock.GetDeltaTickMs()) / 1000.0f;
    if (HasSharedMotion()) {
        m_x += dt * m_vx;
        m_y += dt * m_vy;
    }
    // Unsigned difference: the tick may wrap while the particle waits.
    if (m_startDelayMs == 0 || clock.GetActiveTick() - m_startTick >= m_startDelayMs)
        m_life -= dt;
    ApplyLegacyUpdateRule(manager, *this, dt);
    // A NaN life would never end.
    if (!(m_life > 0.0f))
        m_type = 0;
}

void Particle::Render(ParticleManager& manager, SurfaceAnim* sheet)
{
    DrawLegacyParticle(manager, *this, sheet);
}
