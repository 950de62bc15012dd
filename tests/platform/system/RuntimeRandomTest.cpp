/*
 * Checks that seeding restarts a known pseudo-random sequence and that 10000 draws stay between 0
 * and the declared maximum.
 */
#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeRandom, FollowsTheClassicSequenceFromASeed)
{
    // First values of the 214013/2531011 generator for seeds 1 and 42.
    struct Case {
        uint32_t seed;
        int expected[4];
    };
    // For seed 1 the first state is 1 * 214013 + 2531011 = 2745024, and its bits from 16 up give
    // 41.
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500}},
        {42, {175, 400, 17869, 30056}},
    };
    for (const Case& c : cases) {
        platform::SeedRuntimeRandom(c.seed);
        for (int want : c.expected)
            EXPECT_EQ(platform::RuntimeRandom(), want) << "seed " << c.seed;
    }
}

TEST(RuntimeRandom, StaysInFifteenBits)
{
    platform::SeedRuntimeRandom(0xDEADBEEF);
    for (int i = 0; i < 10000; ++i) {
        int value = platform::RuntimeRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::kRuntimeRandomMax);
    }
}

}  // namespace
