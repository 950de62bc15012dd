// A seedable MT19937 generator for sequences that must follow from a seed (world drawing,
// installation identifiers). It has no global state: each user keeps its own.
#pragma once

#include <array>
#include <cstdint>

class MersenneTwister {
public:
    MersenneTwister() = default;

    void Seed(uint32_t seed);
    // 0 to n - 1; 0 when n is 0, without advancing the sequence.
    uint32_t Random(uint32_t n);
    uint32_t RandomRange(uint32_t a, uint32_t b) { return a + Random(b - a); }

private:
    static constexpr int kStateSize = 624;
    // An index past the end marks a generator that was never seeded.
    static constexpr int kNeverSeeded = kStateSize + 1;
    static constexpr uint32_t kDefaultSeed = 4357;

    void Regenerate();

    int32_t m_lastSeed = 1;
    std::array<uint32_t, kStateSize> m_state{};
    int32_t m_index = kNeverSeeded;
};
