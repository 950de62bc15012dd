// Date, Time and DateTime values: validity, comparison, printing, ISO 8601 text both ways (zone offsets applied)
// and the Julian-millisecond order.
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace corservices;

template <class T>
std::string printed(const T& value)
{
    StringStream stream;
    stream << value;
    return stream.getContent().getUtf8();
}

std::string iso(const DateTime& value, int milliseconds = 0, int utc = 0)
{
    return DateTimeHelper::formatDateISO8601(value, ISO8601_ms::Enum(milliseconds), ISO8601_UTC::Enum(utc))
        .getUtf8();
}

TEST(DateTime, Validity)
{
    struct DateCase {
        Date date;
        bool valid;
    };
    const DateCase dates[] = {
        {Date(2019, 3, 7), true},   {Date(2019, 2, 31), true},  {Date(0, 1, 1), true},
        {Date(2019, 13, 7), false}, {Date(2019, 0, 1), false},  {Date(2019, 1, 0), false},
        {Date(2019, 1, 32), false}, {Date(), false},
    };
    for (const DateCase& c : dates) {
        EXPECT_EQ(c.date.isValid(), c.valid) << printed(c.date);
    }
    struct TimeCase {
        Time time;
        bool valid;
    };
    const TimeCase times[] = {
        {Time(23, 59, 59), true}, {Time(), true},           {Time(24, 0, 0), false},
        {Time(0, 60, 0), false},  {Time(0, 0, 60), false},
    };
    for (const TimeCase& c : times) {
        EXPECT_EQ(c.time.isValid(), c.valid) << printed(c.time);
    }
    EXPECT_FALSE(DateTime().isValid());
    EXPECT_TRUE(DateTime(2019, 3, 7, 8, 5, 9).isValid());
    EXPECT_FALSE(DateTime(2019, 3, 7, 24, 0, 0).isValid());
}

TEST(DateTime, TimeFromSecondsIsNotReducedToADay)
{
    EXPECT_EQ(Time(86399u), Time(23, 59, 59));
    EXPECT_TRUE(Time(86399u).isValid());
    EXPECT_EQ(Time(86400u), Time(24, 0, 0));
    EXPECT_FALSE(Time(86400u).isValid());
    EXPECT_EQ(Time(90000u).hour, 25);
    EXPECT_EQ(Time(8, 5, 9).getSeconds(), 29109u);
}

TEST(DateTime, Comparisons)
{
    const Time ten(10, 0, 0);
    const Time tenAndOne(10, 0, 1);
    EXPECT_FALSE(ten == tenAndOne);
    EXPECT_TRUE(ten != tenAndOne);
    EXPECT_TRUE(ten < tenAndOne);
    EXPECT_TRUE(ten <= tenAndOne);
    EXPECT_TRUE(tenAndOne > ten);
    EXPECT_TRUE(tenAndOne >= ten);
    EXPECT_TRUE(ten <= ten);

    EXPECT_TRUE(Date(2019, 3, 7) == Date(2019, 3, 7));
    EXPECT_FALSE(Date(2019, 3, 7) == Date(2019, 3, 8));

    // Valid values order as the calendar does, across months, years and a leap day.
    const std::vector<DateTime> ascending = {
        DateTime(),                       DateTime(1, 1, 1, 0, 0, 0),      DateTime(1970, 1, 1, 0, 0, 0),
        DateTime(2019, 2, 28, 23, 59, 59), DateTime(2019, 3, 1, 0, 0, 0),   DateTime(2019, 12, 31, 23, 59, 59),
        DateTime(2020, 1, 1, 0, 0, 0),     DateTime(2020, 2, 29, 12, 0, 0), DateTime(2020, 3, 1, 0, 0, 0),
    };
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE(printed(ascending[i]) + " before " + printed(ascending[i + 1]));
        EXPECT_TRUE(ascending[i] < ascending[i + 1]);
        EXPECT_TRUE(ascending[i] <= ascending[i + 1]);
        EXPECT_TRUE(ascending[i + 1] > ascending[i]);
        EXPECT_TRUE(ascending[i + 1] >= ascending[i]);
        EXPECT_TRUE(ascending[i] != ascending[i + 1]);
        EXPECT_FALSE(ascending[i] == ascending[i + 1]);
    }
    EXPECT_TRUE(DateTime(2019, 3, 7, 8, 5, 9) == DateTime(Date(2019, 3, 7), Time(8, 5, 9)));
    EXPECT_FALSE(DateTime(2019, 3, 7, 8, 5, 9) != DateTime(2019, 3, 7, 8, 5, 9));
}

TEST(DateTime, FromCalendarBreakdown)
{
    tm components{};
    components.tm_year = 119;
    components.tm_mon = 2;
    components.tm_mday = 7;
    components.tm_hour = 8;
    components.tm_min = 5;
    components.tm_sec = 9;
    EXPECT_EQ(DateTime(components), DateTime(2019, 3, 7, 8, 5, 9));
}

TEST(DateTime, Printing)
{
    EXPECT_EQ(printed(Date(2019, 3, 7)), "2019-03-07");
    EXPECT_EQ(printed(Date()), "0000-00-00 (INVALID DATE)");
    EXPECT_EQ(printed(Time(8, 5, 9)), "08:05:09");
    EXPECT_EQ(printed(Time(24, 0, 0)), "24:00:00 (INVALID TIME)");
    EXPECT_EQ(printed(DateTime(2019, 3, 7, 8, 5, 9)), "2019-03-07 08:05:09");
    EXPECT_EQ(printed(DateTime()), "0000-00-00 (INVALID DATE) 00:00:00");
}

TEST(DateTimeHelper, FormatsIso8601)
{
    const DateTime value(2019, 3, 7, 8, 5, 9);
    EXPECT_EQ(iso(value, 0, 0), "2019-03-07T08:05:09");
    EXPECT_EQ(iso(value, 1, 0), "2019-03-07T08:05:09.000");
    EXPECT_EQ(iso(value, 0, 1), "2019-03-07T08:05:09Z");
    EXPECT_EQ(iso(value, 1, 1), "2019-03-07T08:05:09.000Z");
    EXPECT_EQ(iso(value, 2, 7), "2019-03-07T08:05:09") << "only the value 1 switches an option on";
    EXPECT_EQ(iso(DateTime(), 1, 1), "0000-00-00T00:00:00.000Z");
    EXPECT_EQ(iso(DateTime(2019, 2, 30, 24, 0, 0)), "0000-00-00T00:00:00");
}

TEST(DateTimeHelper, ParsesIso8601AndAppliesZoneOffsets)
{
    struct Case {
        const char* text;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {"2019-03-07", DateTime(2019, 3, 7, 0, 0, 0)},
        {"2019-03-07T08:05:09", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019-03-07T08:05:09Z", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019-03-07T08:05:09.123Z", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019-03-07T08:05:09.123+02:00", DateTime(2019, 3, 7, 6, 5, 9)},
        {"2019-03-07T01:05:09-05:30", DateTime(2019, 3, 7, 6, 35, 9)},
        {"2019-03-01T01:00:00+02:00", DateTime(2019, 2, 28, 23, 0, 0)},
        {"2019-12-31T23:30:00-01:00", DateTime(2020, 1, 1, 0, 30, 0)},
        {"2020-03-01T00:00:00+0100", DateTime(2020, 2, 29, 23, 0, 0)},
        {"2019-03-07T08:05:09+02", DateTime(2019, 3, 7, 6, 5, 9)},
        {"2019-03-07T08:05:09+00:00", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019-03-07T08:05:09+2", DateTime(2019, 3, 7, 8, 5, 9)},   // not an offset: ignored
        {"2019-03-07T08:05:09+25:00", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019-03-07T08:05:09 trailing", DateTime(2019, 3, 7, 8, 5, 9)},
        {"2019/03/07", DateTime(2019, 3, 7, 0, 0, 0)},  // separators are not checked
        // Wrong lengths give the all-zero value.
        {"2019-03-07T08:05", DateTime()},
        {"2019-03-0", DateTime()},
        {"2019-03-07T", DateTime()},
        {"", DateTime()},
        // A value that is not valid comes back as read, without a shift.
        {"2019-13-07T08:05:09+02:00", DateTime(2019, 13, 7, 8, 5, 9)},
        {"2019-03-07T24:05:09", DateTime(2019, 3, 7, 24, 5, 9)},
        {"abcd-ef-gh", DateTime(0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateTime parsed = DateTimeHelper::parseDateISO8601(c.text);
        EXPECT_EQ(parsed, c.expected) << c.text << " gave " << printed(parsed);
    }
}

TEST(DateTimeHelper, RefusedAndInvalidTextsAreLogged)
{
    cstest::LibraryInstance library;
    auto& host = cstest::TestHost::instance();
    host.takeLogLines();
    const std::pair<const char*, const char*> cases[] = {
        {"2019-03-07T08:05", "[CorServices - Warning| Core]: Invalid Date Text (ISO 8601): 2019-03-07T08:05"},
        {"2019-13-07T08:05:09", "[CorServices - Warning| Core]: Invalid Date (ISO 8601): 2019-13-07T08:05:09"},
    };
    for (const auto& [text, logged] : cases) {
        DateTimeHelper::parseDateISO8601(text);
        const auto lines = host.takeLogLines();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_THAT(lines[0].text, ::testing::HasSubstr(logged));
    }
    DateTimeHelper::parseDateISO8601("2019-03-07T08:05:09+01:00");
    EXPECT_TRUE(host.takeLogLines().empty());
}

TEST(DateTimeHelper, FormattedTextReadsBack)
{
    const DateTime values[] = {DateTime(2019, 3, 7, 8, 5, 9), DateTime(1, 1, 1, 0, 0, 0),
                               DateTime(9999, 12, 31, 23, 59, 59)};
    for (const DateTime& value : values) {
        for (int milliseconds = 0; milliseconds < 2; ++milliseconds) {
            for (int utc = 0; utc < 2; ++utc) {
                const String text = DateTimeHelper::formatDateISO8601(value, ISO8601_ms::Enum(milliseconds),
                                                                      ISO8601_UTC::Enum(utc));
                EXPECT_EQ(DateTimeHelper::parseDateISO8601(text), value) << text.getUtf8();
            }
        }
    }
}

TEST(DateTimeHelper, JulianMilliseconds)
{
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(2000, 1, 1, 0, 0, 0)), 211813444800000u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(1970, 1, 1, 0, 0, 0)), 210866760000000u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(2020, 1, 1, 0, 0, 0)) - 210866760000000u,
              1577836800000u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime()), 148696786368000u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(2019, 3, 7, 8, 5, 9)) % 1000, 0u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(2019, 3, 7, 8, 5, 10)) -
                  DateTimeHelper::getJulianMilliseconds(DateTime(2019, 3, 7, 8, 5, 9)),
              1000u);
    EXPECT_EQ(DateTimeHelper::getJulianMilliseconds(DateTime(2020, 3, 1, 0, 0, 0)) -
                  DateTimeHelper::getJulianMilliseconds(DateTime(2020, 2, 28, 0, 0, 0)),
              2u * 86400000u)
        << "2020 is a leap year";
}

}  // namespace
