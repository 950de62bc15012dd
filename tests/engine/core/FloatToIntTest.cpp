// The saturating float-to-integer conversions at the edges of each target type, where a plain cast
// would be undefined.
#include "engine/core/FloatToInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// NaN compares false with every number, so a conversion that only tests against the two limits
// would fall through to the undefined cast; the tests expect 0 for it.
const double kNaN = std::nan("");
const double kInfinity = std::numeric_limits<double>::infinity();

TEST(FloatToInt, Int32TruncatesTowardZeroAndSaturates)
{
    struct Case {
        double value;
        int32_t want;
    };
    // A double holds each int32_t exactly, so 2147483646.5 is still in range and truncates to
    // 2147483646, while 3e9 and the infinities clamp to the nearer limit.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483646.5, 2147483646},
        {2147483647.0, INT32_MAX},
        {3e9, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-3e9, INT32_MIN},
        {kInfinity, INT32_MAX},
        {-kInfinity, INT32_MIN},
        {kNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToInt(c.value), c.want) << c.value;
}

TEST(FloatToInt, Uint32NeverWrapsANegativeValue)
{
    struct Case {
        double value;
        uint32_t want;
    };
    // -0.5 truncates to 0, which is in range; -1.0 and below clamp to 0, where wrapping would turn
    // -1 into 4294967295.
    const Case cases[] = {
        {65.7, 65u},
        {-0.5, 0u},
        {-1.0, 0u},
        {-3e9, 0u},
        {4294967294.0, 4294967294u},
        {4294967296.0f, UINT32_MAX},  // UINT32_MAX itself rounds to this float
        {kInfinity, UINT32_MAX},
        {kNaN, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateSaturating<uint32_t>(c.value), c.want) << c.value;
}

TEST(FloatToInt, Int64SaturatesAtTwoToTheSixtyThree)
{
    EXPECT_EQ(TruncateSaturating<int64_t>(-5e9), INT64_C(-5000000000));
    // This is 2^63 - 1024, the largest double below 2^63. INT64_MAX has no double of its own, so
    // 2^63 on the next line must already saturate.
    EXPECT_EQ(TruncateSaturating<int64_t>(9223372036854774784.0), INT64_C(9223372036854774784));
    EXPECT_EQ(TruncateSaturating<int64_t>(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(TruncateSaturating<int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(TruncateSaturating<int64_t>(kNaN), 0);
}

TEST(FloatToInt, RoundHalfUpGoesUpwardsOnHalves)
{
    // Halves go up, as in floor(x + 0.5): -2.5 gives floor(-2.0) = -2, while -2.6 gives
    // floor(-2.1) = -3.
    EXPECT_EQ(RoundHalfUpToInt(2.5f), 3);
    EXPECT_EQ(RoundHalfUpToInt(-2.5f), -2);
    EXPECT_EQ(RoundHalfUpToInt(-2.6f), -3);
    EXPECT_EQ(RoundHalfUpToInt(1e20f), INT32_MAX);
}

}  // namespace
