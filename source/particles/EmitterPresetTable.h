// The timing preset of every emitter effect type 1..1027: one row per group of types that share a
// preset, and the index from type to row built from the rows' type lists when compiling.
#pragma once

#include <cstdint>

enum class PresetInterval : uint8_t {
    kFixed,  // m_interval as given
    kRandom,  // a new interval in [min, max] after every burst
    kRandomFirstDrawn,  // as kRandom, and Setup draws the first one
    kRandomFirstFixed,  // as kRandom, and Setup sets the first one to `firstInterval`
};

inline constexpr uint8_t kPresetTimed = 1;
inline constexpr uint8_t kPresetEndless = 2;
inline constexpr uint8_t kPresetCountBursts = 4;

struct EmitterPreset {
    const char* types;  // single types and inclusive ranges, comma separated
    int16_t burstsMin;  // m_burstsLeft; a random whole number in [min, max] when they differ
    int16_t burstsMax;
    int16_t perBurstMin;  // m_particlesPerBurst, likewise
    int16_t perBurstMax;
    PresetInterval intervalKind;
    float interval;
    float intervalMin;
    float intervalMax;
    float firstInterval;
    float lifetime;
    uint8_t flags;
    float firstBurstTimer;  // m_burstTimer
    float startDelay;
    float offset[2];
    float color[3];  // negative red = the reset colour stays
};

inline constexpr int32_t kEmitterPresetTypeCount = 1027;

// The preset of a type in 1..1027, else null.
const EmitterPreset* FindEmitterPreset(int32_t effectType);
