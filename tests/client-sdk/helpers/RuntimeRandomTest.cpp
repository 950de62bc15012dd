// The library's runtime-style generator: the C runtime's sequence from its unseeded start, and no value lost or
// repeated when threads draw together. Both checks need the generator untouched by the rest of this test binary.
#include "corservices/core/helpers/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace corservices {
namespace {

std::uint32_t g_reference = 1;

std::uint32_t referenceNext()
{
    g_reference = g_reference * 214013u + 2531011u;
    return (g_reference >> 16) & 0x7FFF;
}

TEST(RuntimeRandomTest, StartsWhereTheUnseededRuntimeGeneratorDoesAndSharesItsSequenceAcrossThreads)
{
    const std::vector<std::uint32_t> first = {runtimeRandom(), runtimeRandom(), runtimeRandom(), runtimeRandom(),
                                              runtimeRandom()};
    EXPECT_EQ(first, (std::vector<std::uint32_t>{41, 18467, 6334, 26500, 19169}));
    for (std::size_t i = 0; i < first.size(); ++i)
        referenceNext();

    constexpr std::size_t kThreads = 4;
    constexpr std::size_t kDrawsEach = 20000;
    std::vector<std::vector<std::uint32_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            for (std::size_t i = 0; i < kDrawsEach; ++i)
                drawn[t].push_back(runtimeRandom());
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Together the threads took the next values of the one sequence, each exactly once.
    std::vector<std::uint32_t> together;
    for (const auto& values : drawn)
        together.insert(together.end(), values.begin(), values.end());
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < together.size(); ++i)
        expected.push_back(referenceNext());
    std::sort(together.begin(), together.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(together, expected);
}

}  // namespace
}  // namespace corservices
