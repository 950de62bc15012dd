// The limiter of log lines that outside data causes: a line per key and interval is written and
// repeats are counted, keys beyond the remembered ones share one line per interval, and the count of
// lines held back is reported once an interval has passed. A limiter kept for the whole process (a
// function's own) counts on the clock of the system services in use, and starts afresh with new ones.
#include "engine/core/ServerLogLimiter.h"

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ServerLogLimiterTest : public testsupport::HeadlessTest {};

TEST_F(ServerLogLimiterTest, EachKeyIsLoggedOncePerIntervalAndItsRepeatsCounted)
{
    ServerLogLimiter limiter("Error with shoes!", 1000);
    struct Step {
        uint64_t key;
        uint32_t now;
        bool allowed;
    };
    const Step steps[] = {
        {250, 0, true}, {250, 10, false}, {832, 20, true}, {832, 30, false}, {250, 900, false},
        // An interval after the first refusal, the next refusal reports the four held back so far.
        {250, 999, false}, {832, 1010, false}, {7, 1015, true},
        // An interval after its last line, a key is written again.
        {250, 1000, true}, {832, 1020, true}, {250, 1500, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        EXPECT_EQ(limiter.Allow(step.key, step.now), step.allowed);
    }
    EXPECT_TRUE(Logged("Error with shoes!: 5 more lines like it held back"));
    EXPECT_EQ(limiter.GetHeldBackCount(), 6u);
}

TEST_F(ServerLogLimiterTest, KeysBeyondTheRememberedShareOneLinePerInterval)
{
    ServerLogLimiter limiter("Unknown action", 1000);
    for (uint64_t key = 0; key < ServerLogLimiter::kKeysRemembered; ++key)
        ASSERT_TRUE(limiter.Allow(key, 0));
    EXPECT_TRUE(limiter.Allow(std::string_view("first beyond"), 0));
    EXPECT_FALSE(limiter.Allow(std::string_view("second beyond"), 500));
    EXPECT_TRUE(limiter.Allow(std::string_view("third beyond"), 1000));
    // The keys remembered keep their own interval.
    EXPECT_FALSE(limiter.Allow(uint64_t{3}, 999));
    EXPECT_TRUE(limiter.Allow(uint64_t{3}, 1001));
}

// Services installed anew bring a clock that starts again: ticks below those remembered are no
// repeats, and the new clock's own repeats are held back again.
TEST_F(ServerLogLimiterTest, ServicesInstalledAnewStartTheIntervalsAfresh)
{
    ServerLogLimiter limiter("Unknown net object", 1000);
    ASSERT_TRUE(limiter.Allow(uint64_t{77}, 5000));
    ASSERT_FALSE(limiter.Allow(uint64_t{77}, 5500));
    ASSERT_TRUE(limiter.Allow(uint64_t{3}, 5500));

    testsupport::TempDir folder;
    const platform::HeadlessSystem next{folder.Path().string()};
    EXPECT_TRUE(limiter.Allow(uint64_t{77}, 5200));
    EXPECT_FALSE(limiter.Allow(uint64_t{77}, 5300));
    EXPECT_TRUE(limiter.Allow(uint64_t{3}, 100));
}

}  // namespace
