// The process-wide random generator of the game client: the classic 15-bit linear congruential
// generator, used wherever the game asks for "the runtime's" random numbers, so that a seed
// gives the same sequence on every machine.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kRuntimeRandomMax = 0x7FFF;

// Starts the sequence again from `seed`.
void SeedRuntimeRandom(uint32_t seed);

// The next number of the sequence, 0 to kRuntimeRandomMax.
int RuntimeRandom();

// A replacement for the sequence, for tests that pin or script the numbers a piece of code draws:
// while one is set, RuntimeRandom returns its numbers (clamped to 0..kRuntimeRandomMax) and the
// sequence stands still.
class RuntimeRandomSource {
public:
    virtual ~RuntimeRandomSource() = default;
    virtual int Next() = 0;
};

// Null returns to the sequence. The source is not owned.
void SetRuntimeRandomSource(RuntimeRandomSource* source);

}  // namespace platform
