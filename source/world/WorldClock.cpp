// The world model's clocks; see WorldClock.h.
#include "world/WorldClock.h"

#include "engine/core/BaseApp.h"

#include <ctime>
#include <utility>

namespace {

// Game thread only, like everything that reads it.
WorldClockSource& Source()
{
    static WorldClockSource source;
    return source;
}

}  // namespace

uint32_t GetWorldTick()
{
    const uint32_t timing = GetTiming();
    return Source().tick ? Source().tick(timing) : GetTick(timing);
}

uint32_t GetWorldSystemTick()
{
    return Source().tick ? Source().tick(TIMER_SYSTEM) : GetTick(TIMER_SYSTEM);
}

int64_t GetWorldWallClockSeconds()
{
    return Source().wallSeconds ? Source().wallSeconds() : static_cast<int64_t>(std::time(nullptr));
}

void SetWorldClockSource(WorldClockSource source) { Source() = std::move(source); }
