#include "source/particles/ParticleSineMovement.h"

#include "engine/core/FloatToInt.h"
#include "engine/util/MathUtils.h"
#include "source/particles/ParticleV2.h"

void ParticleSineMovement::Apply(float t, ParticleV2& particle) const
{
    const CL_Vec2<float> d = particle.m_target - m_start;
    const CL_Vec2<float> normal = UnitVector({d.y, -d.x});
    const float lifeMs = particle.m_lifetime * 1000.0f;
    // A life cut short (homing) or zero waves makes a period below 1 ms: the swing then has no phase
    // instead of dividing by zero.
    const int32_t period = m_waves != 0.0f ? TruncateToInt(lifeMs / m_waves) : 0;
    const int32_t tick = TruncateToInt(lifeMs * t + m_phaseMs);
    const float s = period > 0 ? SinPulse(static_cast<uint32_t>(period), static_cast<uint32_t>(tick)) : 0.0f;
    particle.m_pos = m_start + d * t + normal * (static_cast<float>(m_side) * m_amplitude * s);
}
