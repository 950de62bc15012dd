/*
 * Reads every clock through the avatar host and derives frame times and sine pulses from them,
 * with no state of its own.
 */
#include "itemrender/kit/ItemClock.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"

#include "engine/util/MathUtils.h"

#include <algorithm>

namespace ItemClock {

uint32_t Now() { return GetAvatarHost().GetNowTick(); }

uint32_t SystemTick() { return GetAvatarHost().GetSystemTick(); }

uint32_t GameTick() { return GetAvatarHost().GetGameTick(); }

uint32_t DeltaMs()
{
    const int32_t ms = GetAvatarHost().GetDeltaTickMs();
    // A negative delta would become a huge unsigned value, so it counts as 0 and timers never
    // jump.
    return ms > 0 ? static_cast<uint32_t>(ms) : 0;
}

float DeltaSeconds() { return static_cast<float>(DeltaMs()) / 1000.0f; }

float FrameFactorShare()
{
    constexpr uint32_t kLongestFrameMs = 100;
    // A 20 ms frame gives 0.01; a 250 ms frame is cut to 100 and gives 0.05.
    return static_cast<float>(std::min(DeltaMs(), kLongestFrameMs)) / 2000.0f;
}

float PulseGame(uint32_t period) { return SinPulse(NonZeroPeriod(period), GameTick()); }

float PulseSystem(uint32_t period) { return SinPulse(NonZeroPeriod(period), SystemTick()); }

float Pulse(uint32_t period, uint32_t elapsed) { return SinPulse(NonZeroPeriod(period), elapsed); }

}  // namespace ItemClock
