// Date, time and tick count come from the installed services.
#include "engine/platform/SystemTime.h"

#include <gtest/gtest.h>

#include "tests/support/engine/HeadlessTest.h"

namespace {

using SystemTimeTest = testsupport::HeadlessTest;

// Sets the fixture's local time and clock, then checks what the engine's free functions report,
// including a tick count that runs past 32 bits.
TEST_F(SystemTimeTest, DateAndTimeFieldsComeOutInTheirOwnPlaces)
{
    m_system.LocalTime().Set({2024, 1, 31, 23, 58, 7});

    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    GetDateAndTime(month, day, year, hour, minute, second);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 58);
    EXPECT_EQ(second, 7);
}

TEST_F(SystemTimeTest, TickCountFollowsTheSystemClockAndWraps)
{
    // Sixteen ticks below the 32-bit limit, so adding 0x20 passes zero and leaves 0x10.
    m_system.Clock().SetTickCountMs(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCountMs(), 0xFFFFFFF0u);
    m_system.Clock().AdvanceMs(0x20);
    EXPECT_EQ(GetTickCountMs(), 0x10u);
}

}  // namespace
