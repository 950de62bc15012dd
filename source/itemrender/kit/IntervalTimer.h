// Timers of items that fire now and then: a seconds timer kept in a float of the avatar's record or
// State, and a tick deadline with a random spread. The interval itself may come from item data, so
// neither divides by it.
#pragma once

#include "engine/util/RandomUtils.h"

#include <cstdint>

// Fires when `timer` has reached `interval`: the timer goes back to 0 and the answer is true.
// Otherwise the timer advances by `dt` seconds.
inline bool StepInterval(float& timer, float interval, float dt)
{
    if (timer >= interval) {
        timer = 0.0f;
        return true;
    }
    timer += dt;
    return false;
}

// The tick `base` + a random spread in [low, high) ms after `now`.
inline uint32_t NextJitteredTick(uint32_t now, int32_t base, int32_t low, int32_t high)
{
    return now + static_cast<uint32_t>(base + RandomRangeInt(low, high));
}
