// How avatar and item code remember a managed emitter: a pool slot, the effect type wanted in it and
// the pool's take of that slot (every start of a slot is a new take). Valid while that slot is still
// the same take running that type (ParticleManager checks it on every use), so a handle kept after
// its emitter ended never reaches the emitter another owner was given in the same slot.
#pragma once

#include <cstdint>

struct EmitterHandle {
    int32_t m_slot = -1;  // 0..31, -1 = none
    int32_t m_effectType = 0;
    uint32_t m_take = 0;  // 0 = never started

    friend bool operator==(const EmitterHandle&, const EmitterHandle&) = default;
};

inline EmitterHandle MakeEmitterHandle(int32_t effectType)
{
    return {-1, effectType};
}

// The number after `last` in a count where 0 stands for "none" (a take, an emitter reference's
// generation): 0 is skipped when the count wraps, so nothing new is ever taken for none.
inline uint32_t NextNonZeroCount(uint32_t last)
{
    return last + 1 == 0 ? 1 : last + 1;
}

// Whom a managed emitter was started for: an avatar that wears an item (the wearer id its render
// record holds) and the item whose render object started it. A wearer of 0 is nobody: the world's own
// effects.
struct EmitterOwner {
    uint32_t m_wearer = 0;
    int32_t m_itemId = 0;

    friend bool operator==(const EmitterOwner&, const EmitterOwner&) = default;
};
