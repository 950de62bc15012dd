/*
 * Draws numbers from a set source if there is one, otherwise by stepping a shared atomic state.
 */
#include "platform/system/RuntimeRandom.h"

#include <atomic>

namespace platform {

namespace {

// Seed 1 until seeded, as the runtime generator the game was written against starts.
std::atomic<uint32_t> g_state{1};
std::atomic<RuntimeRandomSource*> g_source{nullptr};

// Unsigned arithmetic wraps modulo 2^32, which the sequence depends on.
uint32_t Step(uint32_t state) { return state * 214013u + 2531011u; }

}  // namespace

void SeedRuntimeRandom(uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

void SetRuntimeRandomSource(RuntimeRandomSource* source) { g_source.store(source, std::memory_order_relaxed); }

int RuntimeRandom()
{
    if (RuntimeRandomSource* source = g_source.load(std::memory_order_relaxed)) {
        const int value = source->Next();
        return value < 0 ? 0 : value > kRuntimeRandomMax ? kRuntimeRandomMax : value;
    }
    uint32_t current = g_state.load(std::memory_order_relaxed);
    uint32_t next = Step(current);
    // A failed exchange reloads current, so next is recomputed and no two threads take the same
    // step.
    while (!g_state.compare_exchange_weak(current, next, std::memory_order_relaxed))
        next = Step(current);
    // From seed 1 the state becomes 2745024, giving 41.
    return static_cast<int>((next >> 16) & kRuntimeRandomMax);
}

}  // namespace platform
