// Wrapping loop times into one period: whole periods of a positive value land on the period itself.
#include "engine/renderer/PeriodWrap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FmodOrPeriod, WrapsIntoThePeriod)
{
    struct Case {
        float x, period, expected;
    };
    const Case cases[] = {{4, 2, 2}, {5, 2, 1}, {0, 2, 0}, {2.5f, 1, 0.5f}, {-1, 2, -1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FmodOrPeriod(c.x, c.period), c.expected) << c.x << " mod " << c.period;

    float negativeWhole = FmodOrPeriod(-4, 2);
    EXPECT_EQ(negativeWhole, 0.0f);
    EXPECT_TRUE(std::signbit(negativeWhole));
}

}  // namespace
