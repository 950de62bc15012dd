// Durations, time points and the clocks, driven by a manual steady source so nothing waits for real time.
#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/chrono/HighResolutionChrono.h"
#include "tests/support/client-sdk/ManualSteadySource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace corservices;
using cstest::ManualSteadySource;

// Counts are unsigned 64-bit, so going below zero or past the top wraps instead of failing. The
// difference of two time points is itself a time point, which is why it is read through
// getTimeSinceOrigin().
TEST(Duration, TimePointArithmeticWrapsLikeUnsignedCounts)
{
    EXPECT_EQ(TimePoint<ClockSteady>().getTimeSinceOrigin().getCount(), 0u);
    EXPECT_EQ(TimePoint<ClockSystem>(NanoDuration(5000000)).getTimeSinceOrigin().getCount(), 5000000u);
    EXPECT_EQ(MilliDuration(120000).getCount(), 120000u);

    const TimePoint<ClockSteady> t(NanoDuration(10));
    const TimePoint<ClockSteady> later = t + NanoDuration(5);
    EXPECT_EQ(later.getTimeSinceOrigin().getCount(), 15u);
    EXPECT_EQ((later - t).getTimeSinceOrigin().getCount(), 5u);
    // 10 - 15 is -5, which wraps to 2^64 - 5, that is the maximum minus 4.
    EXPECT_EQ((t - later).getTimeSinceOrigin().getCount(), std::numeric_limits<std::uint64_t>::max() - 4);

    const TimePoint<ClockSystem> a(NanoDuration(100));
    const TimePoint<ClockSystem> b(NanoDuration(101));
    EXPECT_EQ((a - b).getTimeSinceOrigin().getCount(), 18446744073709551615u);
    const TimePoint<ClockSteady> top{NanoDuration(std::numeric_limits<std::uint64_t>::max())};
    // The first nanosecond added wraps the maximum to 0 and the second makes it 1.
    EXPECT_EQ((top + NanoDuration(2)).getTimeSinceOrigin().getCount(), 1u);
}

TEST(ClockSteady, UnitConversionsAreExact)
{
    // One instant in three units. Seconds are 32 bits wide while the finer units have 64.
    struct Case {
        std::uint64_t nanoseconds;
        std::uint64_t milliseconds;
        std::uint32_t seconds;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1999999, 1, 0},
        {2000000, 2, 0},
        {5999999, 5, 0},  // whole milliseconds, never rounded up
        {999999999, 999, 0},
        {1000000000, 1000, 1},
        {86400000000000, 86400000, 86400},  // one day is 86,400,000 ms, not a single-precision neighbour
        {5000000000000000, 5000000000, 5000000},  // beyond 2^32 ms the count goes on without wrapping
    };
    for (const Case& c : cases) {
        // Names the row by its nanoseconds when one of the checks in the loop fails.
        SCOPED_TRACE(c.nanoseconds);
        EXPECT_EQ(ClockSteady::getMilliFromNano(c.nanoseconds), c.milliseconds);
        EXPECT_EQ(ClockSteady::getSecondsFromNano(c.nanoseconds), c.seconds);
        // Going through milliseconds must give the same seconds as going straight from
        // nanoseconds. Cutting off twice loses nothing extra: 999999999 ns is 999 ms and then 0 s,
        // as it is directly.
        EXPECT_EQ(ClockSteady::getSecondsFromMilli(c.milliseconds), c.seconds);
    }
    EXPECT_EQ(ClockSteady::getSecondsFromMilli(999), 0u);
    EXPECT_EQ(ClockSteady::getSecondsFromMilli(1000), 1u);
    EXPECT_EQ(ClockSteady::getNanoFromMilli(3), 3000000u);
    // The largest 32-bit number of seconds still fits in 64 bits as nanoseconds, provided the
    // multiplication is done in 64 bits.
    EXPECT_EQ(ClockSteady::getNanoFromSeconds(4294967295u), 4294967295000000000u);
    EXPECT_EQ(ClockSteady::getFrequency(), 1000000000u);
    EXPECT_TRUE(ClockSteady::s_steady);
    EXPECT_FALSE(ClockSystem::s_steady);
}

TEST(ClockSteady, ReadsTheInstalledSourceAndFallsBackToTheSystemClock)
{
    {
        // The source is in force only while this object lives. The inner block ends it, so that
        // the readings after the block come from the system clock.
        ManualSteadySource source(7000000123);
        EXPECT_EQ(ClockSteady::getTimeNano(), 7000000123u);
        // 7000000123 ns is 7000 ms and 123 ns, and the 123 ns are cut off.
        EXPECT_EQ(ClockSteady::getTimeMilli(), 7000u);
        source.advance(1000000);
        EXPECT_EQ(ClockSteady::getTime().getTimeSinceOrigin().getCount(), 7001000123u);
    }
    const std::uint64_t first = ClockSteady::getTimeNano();
    // Two readings close together may be equal, so only a step backwards is an error.
    EXPECT_GE(ClockSteady::getTimeNano(), first) << "the system clock never goes back";
}

TEST(HighResolutionChrono, MeasuresFromItsStart)
{
    ManualSteadySource source(1000);  // less than the offset below: the start lies before the clock's origin
    // The argument is time that counts as already elapsed. In unsigned counts a start of 1000 -
    // 5000000 lies below zero, so the result is right only if the wrap is undone when the elapsed
    // time is taken.
    HighResolutionChrono preset(5000000);
    EXPECT_EQ(preset.getElapsed(), 5000000u);
    HighResolutionChrono fresh;
    source.advance(250);
    EXPECT_EQ(fresh.getElapsed(), 250u);
    EXPECT_EQ(preset.getElapsed(), 5000250u);

    // The reset drops the preset time too: measuring starts again from 0, not from 5000000.
    preset.resetState();
    EXPECT_EQ(preset.getElapsed(), 0u);
    source.advance(40);
    EXPECT_EQ(preset.getElapsed(), 40u);

    HighResolutionChrono copy(0);
    // Assignment takes over the start of the other one, so the copy shows 250 + 40 = 290, although
    // it was itself created after the first 250 had passed.
    copy = fresh;
    EXPECT_EQ(copy.getElapsed(), 290u);
}

TEST(ClockSystem, AnchoredReadingsAdvanceWithTheSteadyClock)
{
    ManualSteadySource source(42);
    const TimePoint<ClockSystem> base(NanoDuration(1577836800000000000u));  // 2020-01-01T00:00:00Z
    // The clock ties the base time to the steady reading at its construction, here 42. Later
    // readings are the base plus what the steady clock has advanced since, so the 42 itself never
    // shows.
    const ClockSystem clock(base);
    EXPECT_EQ(clock.getTimeHD().getTimeSinceOrigin().getCount(), 1577836800000000000u);
    // The odd single nanosecond is the point: near 1.5e18 neighbouring doubles lie 256 apart, so a
    // sum made in floating point would lose it.
    source.advance(1500000001);
    const TimePoint<ClockSystem> now = clock.getTimeHD();
    EXPECT_EQ(now.getTimeSinceOrigin().getCount(), 1577836801500000001u) << "added exactly, not through a double";
    // The component is the part below a whole second: 1577836801500000001 leaves 500000001.
    EXPECT_EQ(clock.getTimeNanoComponent(now), 500000001u);
    EXPECT_EQ(clock.getTimeNanoComponent(TimePoint<ClockSystem>(NanoDuration(1500000000))), 500000000u);
}

TEST(ClockSystem, CalendarBreakdowns)
{
    const TimePoint<ClockSystem> instant(NanoDuration(1551945909999999999u));  // 2019-03-07T08:05:09.999999999Z
    const tm utc = ClockSystem::getUniversalTimeComponents(instant);
    // A tm counts years from 1900 and months from 0, so 119 is 2019 and 2 is March.
    EXPECT_EQ(utc.tm_year, 119);
    EXPECT_EQ(utc.tm_mon, 2);
    EXPECT_EQ(utc.tm_mday, 7);
    EXPECT_EQ(utc.tm_hour, 8);
    EXPECT_EQ(utc.tm_min, 5);
    EXPECT_EQ(utc.tm_sec, 9) << "the fraction of a second is dropped";

    const ClockSystem clock(instant);
    // Local time depends on the zone of the machine running the test, so no fixed values can be
    // expected. The two ways of getting it are held against each other instead.
    const tm local = ClockSystem::getLocalTimeComponents(instant);
    const tm localHD = clock.getLocalTimeComponentsHD(instant);
    EXPECT_EQ(local.tm_sec, localHD.tm_sec);
    EXPECT_EQ(local.tm_min, localHD.tm_min);
    EXPECT_EQ(local.tm_hour, localHD.tm_hour);
    EXPECT_EQ(local.tm_mday, localHD.tm_mday);
    EXPECT_EQ(local.tm_year, localHD.tm_year);

    // No manual source is installed here, so this is the real system time, and the test needs a
    // machine whose clock is set later than the start of 2020.
    const std::uint64_t before = ClockSystem::getTimeNano();
    EXPECT_EQ(before % 1000000000u, 0u) << "the plain system reading has one-second resolution";
    EXPECT_GT(before, 1577836800000000000u);
    // The earlier reading is cut to the whole second, so a finer reading taken after it is not
    // below it.
    EXPECT_GE(ClockSystem().getTimeHD().getTimeSinceOrigin().getCount(), before);
}

}  // namespace
