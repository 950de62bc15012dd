// The performance and clamped clocks over a clock source the test drives.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"

namespace {

// The folder is declared before the system because the system is built from its path and must be
// destroyed first. The optional lets a test tear the system down and install another.
class ClockTest : public ::testing::Test {
protected:
    testsupport::TempDir m_folder;
    std::optional<platform::HeadlessSystem> m_system{std::in_place, m_folder.Path().string()};
    // Looks the clock up on every call, so it stays right after the system has been replaced.
    platform::ManualClock& TheClock() { return m_system->Clock(); }
};

TEST_F(ClockTest, PerformanceClockCountsWholeMillisecondsSinceTheClockWasInstalled)
{
    TheClock().AdvanceMs(1234);
    EXPECT_EQ(GetPerformanceClockMs(), 0.0) << "the first reading takes the base count";

    TheClock().AdvanceMs(1234);
    EXPECT_EQ(GetPerformanceClockMs(), 1234.0);
    // 0.9 ms more is still 1234.
    TheClock().AdvanceCount(platform::ManualClock::kDefaultFrequency * 9 / 10000);
    EXPECT_EQ(GetPerformanceClockMs(), 1234.0);
}

TEST_F(ClockTest, PerformanceClockGivesTheLow32BitsWithoutOverflowingANanosecondCounter)
{
    platform::ManualClock nanoseconds(1000000000);
    platform::SystemServices services = platform::GetSystemServices();
    services.clock = &nanoseconds;
    // Only the clock is swapped. The previous services must go back before the test returns,
    // because the nanosecond clock is a local variable.
    const platform::SystemServices previous = platform::InstallSystemServices(services);
    GetPerformanceClockMs();

    // 200 days: 1.728e16 ns, which times 1000 would not fit in 64 bits.
    constexpr uint64_t kMs = 200ull * 24 * 3600 * 1000;
    nanoseconds.AdvanceCount(static_cast<int64_t>(kMs) * 1000000);
    // 200 days are 17280000000 ms; less four times 2^32 that leaves 100130816.
    EXPECT_EQ(GetPerformanceClockMs(), static_cast<double>(static_cast<uint32_t>(kMs)));
    platform::InstallSystemServices(previous);
}

TEST_F(ClockTest, ClampedClockStartsAtZeroAndAdvancesAtMost100PerReading)
{
    struct Step {
        uint32_t advanceMs;
        int32_t expected;
    };
    // The 5000 ms step counts as 100, taking 16 to 116. The excess is dropped and not carried
    // over, so the later step of 0 stays at 316.
    const Step steps[] = {{0, 0}, {16, 16}, {5000, 116}, {100, 216}, {101, 316}, {0, 316}, {1, 317}};
    TheClock().AdvanceMs(777);  // before the first reading: not counted
    for (const Step& step : steps) {
        TheClock().AdvanceMs(step.advanceMs);
        EXPECT_EQ(GetClampedClockMs(), step.expected) << "after advancing " << step.advanceMs;
    }
}

TEST_F(ClockTest, InstallingAnotherClockStartsBothClocksAgain)
{
    GetClampedClockMs();
    TheClock().AdvanceMs(50);
    ASSERT_EQ(GetClampedClockMs(), 50);

    // Destroys the old system before building the new one, so the two never overlap.
    m_system.reset();
    m_system.emplace(m_folder.Path().string());
    // Time that passes before the first reading of the new clock is not counted, so both clocks
    // start again at 0.
    TheClock().AdvanceMs(30);
    EXPECT_EQ(GetClampedClockMs(), 0);
    EXPECT_EQ(GetPerformanceClockMs(), 0.0);
    TheClock().AdvanceMs(30);
    EXPECT_EQ(GetClampedClockMs(), 30);
}

}  // namespace
