// Clock arithmetic on periods read from item data. The item database comes from the server, so a
// period of 0 (or below) must not divide: such an item simply does not animate.
#pragma once

#include <cstdint>

// tick / period, or 0 for a period below 1.
inline uint32_t PeriodCount(uint32_t tick, int32_t period)
{
    return period > 0 ? tick / static_cast<uint32_t>(period) : 0;
}

// 0 or 1, changing every `period` milliseconds; always 0 for a period below 1.
inline uint32_t Alternate(uint32_t tick, int32_t period) { return PeriodCount(tick, period) & 1u; }

// tick mod period, or 0 for a period below 1.
inline uint32_t PeriodPhase(uint32_t tick, int32_t period)
{
    return period > 0 ? tick % static_cast<uint32_t>(period) : 0;
}

// ms / period as a float (how much of the period `ms` is), or 0 for a period below 1.
inline float PeriodRatio(uint32_t ms, int32_t period)
{
    return period > 0 ? static_cast<float>(ms) / static_cast<float>(period) : 0.0f;
}
