// How avatar and item code remember a managed emitter: a pool slot and the effect type wanted in it.
// Valid while that slot still runs that type (ParticleManager checks it on every use).
#pragma once

#include <cstdint>

struct EmitterHandle {
    int32_t m_slot = -1;  // 0..31, -1 = none
    int32_t m_effectType = 0;

    friend bool operator==(const EmitterHandle&, const EmitterHandle&) = default;
};

inline EmitterHandle MakeEmitterHandle(int32_t effectType)
{
    return {-1, effectType};
}
