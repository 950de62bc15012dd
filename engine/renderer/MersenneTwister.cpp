// MT19937 seeding, regeneration and tempering.
#include "engine/renderer/MersenneTwister.h"

namespace {

// Seed fills the state, Regenerate rebuilds its 624 words in place with Twist, and Random hands
// them out one at a time through Temper. Random regenerates once the index reaches the end. Seed
// leaves the index exactly there, so the first number after seeding comes from a regenerated
// state, not from the seed values themselves.
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t shifted)
{
    uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
    return shifted ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace

void MersenneTwister::Seed(uint32_t seed)
{
    m_lastSeed = static_cast<int32_t>(seed);
    m_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        m_state[i] = m_state[i - 1] * 69069u;
    m_index = kStateSize;
}

void MersenneTwister::Regenerate()
{
    for (int i = 0; i < kStateSize; ++i) {
        int next = (i + 1) % kStateSize;
        int shifted = (i + kShift) % kStateSize;
        // Works in place: from i = 227 on, the shifted entry, (227 + 397) % 624 = 0, is one
        // already rebuilt in this pass.
        m_state[i] = Twist(m_state[i], m_state[next], m_state[shifted]);
    }
    m_index = 0;
}

uint32_t MersenneTwister::Random(uint32_t n)
{
    if (n == 0)
        return 0;
    if (m_index >= kStateSize) {
        if (m_index == kNeverSeeded)
            Seed(kDefaultSeed);
        Regenerate();
    }
    return Temper(m_state[m_index++]) % n;
}
