// ParticleManager::SpawnEffect: legacy effects by id into the legacy pool.
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr int32_t kLegacyPriorityBound = 9999;

}  // namespace

int32_t ParticleManager::SpawnEffect(int32_t id, float x, float y, float angle, float scale, float value,
                                     int32_t param)
{
    int32_t chosen = -1;
    int32_t lowestPriority = kLegacyPriorityBound;
    for (int32_t i = 0; i < m_count; ++i) {
        const Particle& particle = m_pParticles[static_cast<size_t>(i)];
        if (particle.m_type == 0) {
            chosen = i;
            break;
        }
        if (particle.m_priority < lowestPriority) {
            lowestPriority = particle.m_priority;
            chosen = i;
        }
    }
    if (chosen < 0)
        return -1;
    m_pParticles[static_cast<size_t>(chosen)].Setup(*this, id, x, y, angle, scale, value, param);
    return chosen;
}
