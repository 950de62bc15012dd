// A level (an alpha share, a glow) that runs through a list of levels while an item acts, one step
// per period, blending linearly into the next step and from the last back into the first. The
// step's start tick and index live in the class's per-avatar State; a start below 0 has not begun
// and begins at the first call.
#pragma once

#include "engine/util/MathUtils.h"

#include <cstdint>
#include <span>

// The level at tick `now` (ms); moves `step` on, and `stepStart` to `now`, once `stepMs` have passed.
template <typename Tick>
float AdvanceLevelCycle(std::span<const float> levels, uint32_t stepMs, Tick now, Tick& stepStart, int32_t& step)
{
    const auto count = static_cast<int32_t>(levels.size());
    if (count == 0 || stepMs == 0)
        return 0.0f;
    if (stepStart < 0)
        stepStart = now;
    if (now >= stepStart + static_cast<Tick>(stepMs)) {
        stepStart = now;
        step = (step + 1) % count;
    }
    const float share = static_cast<float>(now - stepStart) / static_cast<float>(stepMs);
    return Lerp(levels[static_cast<size_t>(step)], levels[static_cast<size_t>((step + 1) % count)], share);
}
