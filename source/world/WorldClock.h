// The clocks the world model reads: the game tick of the application's active timing system (the
// "now" of tile timers, extras and NPCs), the system tick, and the wall clock in seconds. Tests
// install their own source, so timed rules are checked without waiting.
#pragma once

#include <cstdint>
#include <functional>

struct WorldClockSource {
    // The tick of timing system `timing` (TIMER_SYSTEM or TIMER_GAME), in milliseconds.
    std::function<uint32_t(uint32_t timing)> tick;
    // Seconds since 1970.
    std::function<int64_t()> wallSeconds;
};

// GetTick of the active timing system.
uint32_t GetWorldTick();
uint32_t GetWorldSystemTick();
int64_t GetWorldWallClockSeconds();

// Replaces the clocks; a source with empty functions puts back the application's clocks.
void SetWorldClockSource(WorldClockSource source);
