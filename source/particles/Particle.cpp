#include "source/particles/Particle.h"

#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"

void Particle::Setup(ParticleManager& manager, int32_t type, float x, float y, float angle, float scale,
                     float /*value*/, int32_t param)
{
    *this = Particle{};
    m_type = type;
    m_x = x;
    m_y = y;
    m_angle = angle;
    m_scale = scale;
    m_param = param;
    m_startTick = manager.GetClock().GetActiveTick();
}

void Particle::Update(ParticleManager& manager)
{
    const IParticleClock& clock = manager.GetClock();
    const float dt = static_cast<float>(clock.GetDeltaTickMs()) / 1000.0f;
    m_x += m_vx * dt;
    m_y += m_vy * dt;
    // Unsigned difference: the tick may wrap while the particle waits.
    if (clock.GetActiveTick() - m_startTick >= m_startDelayMs)
        m_life -= dt;
    if (!(m_life > 0.0f))
        m_type = 0;
}

void Particle::Render(ParticleManager& /*manager*/, SurfaceAnim* /*sheet*/) {}
