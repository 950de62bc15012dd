#include "corservices/core/helpers/RuntimeRandom.h"

#include <atomic>

namespace corservices {

namespace {

// The runtime's generator starts from 1 when nobody seeds it, and nothing in the library seeds it.
std::atomic<std::uint32_t> g_state{1};

constexpr std::uint32_t advance(std::uint32_t state)
{
    return state * 214013u + 2531011u;
}

}  // namespace

std::uint32_t runtimeRandom()
{
    std::uint32_t state = g_state.load(std::memory_order_relaxed);
    while (!g_state.compare_exchange_weak(state, advance(state), std::memory_order_relaxed)) {
    }
    return (advance(state) >> 16) & kRuntimeRandomMaximum;
}

}  // namespace corservices
