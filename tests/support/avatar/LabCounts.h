// What the avatar tests count after an avatar acted: the legacy particles of one effect type (or of
// any) in a particle manager's pool, and the files of the sounds the lab host heard, in order; and
// the pool emptied between cases.
#pragma once

#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline int CountLegacyParticles(ParticleManager& particles, int32_t type)
{
    int count = 0;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        count += particles.GetParticle(i)->m_type == type ? 1 : 0;
    return count;
}

// The pool's particles of any type (a particle of type 0 is free).
inline int CountLiveLegacyParticles(ParticleManager& particles)
{
    int count = 0;
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        count += particles.GetParticle(i)->m_type != 0 ? 1 : 0;
    return count;
}

inline void ClearLegacyParticles(ParticleManager& particles)
{
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
        particles.GetParticle(i)->m_type = 0;
}

inline std::vector<std::string> HeardSoundFiles(const AvatarLabHost& host)
{
    std::vector<std::string> files;
    for (const auto& sound : host.sounds)
        files.push_back(sound.file);
    return files;
}

}  // namespace testsupport
