#include "engine/core/Clock.h"

#include <limits>

#include "platform/system/ISystemClock.h"
#include "platform/system/SystemServices.h"

namespace {

constexpr uint32_t kMaxClampedStepMs = 100;
constexpr uint64_t kNoGeneration = std::numeric_limits<uint64_t>::max();

// Constant-initialised, so code running before this file's static initialiser still finds it sane.
struct ClockState {
    uint64_t generation = kNoGeneration;
    int64_t frequency = 1;
    int64_t baseCount = 0;
    uint32_t lastPerformanceMs = 0;
    bool clampedStarted = false;
    uint32_t clampedLastRaw = 0;
    uint32_t clampedAccumulated = 0;
    int32_t lastTimerClock = 0;
};

ClockState g_clock;

const platform::ISystemClock& Source() { return *platform::GetSystemServices().clock; }

// Takes the base count from the installed clock, and again whenever another one is installed.
void FollowInstalledClock()
{
    const uint64_t generation = platform::SystemServicesGeneration();
    if (g_clock.generation == generation)
        return;
    g_clock = ClockState{};
    g_clock.generation = generation;
    g_clock.frequency = Source().PerformanceFrequency();
    if (g_clock.frequency <= 0)
        g_clock.frequency = 1;
    g_clock.baseCount = Source().PerformanceCount();
}

// Taken before the program's entry runs, so the performance clock counts from start-up.
[[maybe_unused]] const bool g_startedAtLoad = (FollowInstalledClock(), true);

}  // namespace

double GetPerformanceClockMs()
{
    FollowInstalledClock();
    const int64_t elapsed = Source().PerformanceCount() - g_clock.baseCount;
    // Split so that a nanosecond counter cannot overflow 64 bits when multiplied by 1000.
    const int64_t milliseconds =
        elapsed / g_clock.frequency * 1000 + elapsed % g_clock.frequency * 1000 / g_clock.frequency;
    g_clock.lastPerformanceMs = static_cast<uint32_t>(milliseconds);
    return static_cast<double>(g_clock.lastPerformanceMs);
}

int32_t GetClampedClockMs()
{
    FollowInstalledClock();
    if (!g_clock.clampedStarted) {
        g_clock.clampedLastRaw = static_cast<uint32_t>(GetPerformanceClockMs());
        g_clock.clampedStarted = true;
    }
    const uint32_t now = static_cast<uint32_t>(GetPerformanceClockMs());
    uint32_t step = now - g_clock.clampedLastRaw;
    if (step > kMaxClampedStepMs)
        step = kMaxClampedStepMs;
    g_clock.clampedLastRaw = now;
    g_clock.clampedAccumulated += step;
    return static_cast<int32_t>(g_clock.clampedAccumulated);
}

int32_t GetLastTimerClockMs() { return g_clock.lastTimerClock; }

void SetLastTimerClockMs(int32_t milliseconds) { g_clock.lastTimerClock = milliseconds; }
