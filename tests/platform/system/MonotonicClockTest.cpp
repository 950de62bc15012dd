// The real clocks' wall clock: the calendar's time, which a restart of the process does not set back.
#include "platform/system/MonotonicClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(MonotonicClockTest, TheWallClockIsTheSystemsTimeSince1970InMilliseconds)
{
    const platform::MonotonicClock clock;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t wall = clock.WallClockMs();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(wall / 1000, before);
    EXPECT_LE(wall / 1000, after);
}

}  // namespace
