// The calendar fields of the real local time.
#include "platform/system/SystemLocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/platform/system/ScopedEnvironment.h"

namespace {

TEST(SystemLocalTimeTest, GivesOneBasedMonthsAndFourDigitYearsInTheLocalZone)
{
    struct Case {
        const char* zone;
        std::time_t when;
        platform::LocalDateTime expected;
    };
    // POSIX zone strings count hours west of UTC as positive. XST-2 is therefore two hours ahead,
    // turning midnight into 02:00, while XST+5 is five behind and lands on 19:00 of the previous
    // day, month and year.
    const Case cases[] = {
        {"UTC0", 1388534400, {2014, 1, 1, 0, 0, 0}},
        {"UTC0", 1388534399, {2013, 12, 31, 23, 59, 59}},
        {"UTC0", 951782400, {2000, 2, 29, 0, 0, 0}},
        {"XST-2", 1388534400, {2014, 1, 1, 2, 0, 0}},
        {"XST+5", 1388534400, {2013, 12, 31, 19, 0, 0}},
    };
    // Remembers the TZ found at the start and puts it back when the test ends, even after a
    // failure.
    testsupport::ScopedEnvironment zone("TZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone + std::string(" ") + std::to_string(c.when));
        zone.Set(c.zone);
        // Makes the C library reread TZ, so the conversion below uses this case's zone.
        tzset();
        const platform::LocalDateTime got = platform::SystemLocalTime::FromTime(c.when);
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        EXPECT_EQ(got.hour, c.expected.hour);
        EXPECT_EQ(got.minute, c.expected.minute);
        EXPECT_EQ(got.second, c.expected.second);
    }
    zone.Set(nullptr);
    tzset();
}

}  // namespace
