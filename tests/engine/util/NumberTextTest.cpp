// Numbers, vectors, durations and bytes as text.
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

TEST(NumberText, StreamsNumbersLikeADefaultOutputStream)
{
    EXPECT_EQ(LongToString(-5), "-5");
    // The magnitude of INT32_MIN does not fit an int32_t, so code that negates before printing
    // would overflow here.
    EXPECT_EQ(LongToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(UIntToString(4294967295u), "4294967295");

    struct Case {
        float value;
        const char* want;
    };
    // A default stream keeps six significant digits, drops trailing zeros and turns to an exponent
    // for large values, hence 0.333333 and 1e+07.
    const Case cases[] = {
        {0.1f, "0.1"}, {0.5f, "0.5"}, {3.05f, "3.05"}, {1e7f, "1e+07"}, {1.0f / 3, "0.333333"},
        {-2.0f, "-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToString(c.value), c.want);
}

TEST(NumberText, FormatsVectorsAndRectangles)
{
    // Here the decimals are fixed and zeros are kept: two for a Vec2, three for a Vec3 or a
    // rectangle.
    EXPECT_EQ(Vec2ToString({1.5f, 2.0f}), "1.50, 2.00");
    EXPECT_EQ(Vec3ToString({1.0f, -0.5f, 2.25f}), "1.000, -0.500, 2.250");
    EXPECT_EQ(RectToString({0.0f, 1.0f, 10.5f, 20.0f}), "0.000, 1.000, 10.500, 20.000");
}

TEST(FormatString, GrowsToAnyLength)
{
    const std::string longText(5000, 'q');
    EXPECT_EQ(FormatString("<%s>", longText.c_str()), "<" + longText + ">");
    EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(FormatString("%s", ""), "");
    // A formatter that keeps failing (a wide character the C locale cannot write) gives an empty
    // text instead of growing a buffer without end.
    EXPECT_EQ(FormatString("%ls", L"\x263A"), "");
}

TEST(FormatGroupedNumber, GroupsIntegerDigitsAndCutsDecimals)
{
    struct Case {
        double value;
        int decimals;
        const char* want;
    };
    // Commas are counted leftwards from the decimal point and the sign stays outside the groups. A
    // negative number of decimals acts as 0 and leaves out the point as well.
    const Case cases[] = {
        {1234567.891, 2, "1,234,567.89"},
        {-1000, 0, "-1,000"},
        {999, 0, "999"},
        {0.999, 2, "0.99"},  // dropped, not rounded
        {100000, 1, "100,000.0"},
        {12.5, 9, "12.500000000"},
        {12.5, 15, "12.500000000"},  // more than nine decimals is held to nine
        {12.5, -3, "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGroupedNumber(c.value, c.decimals), c.want) << c.value;

    // The largest float has 39 integer digits; nothing may be cut or overrun.
    const std::string huge = FloatToGroupedString(FLT_MAX, 0);
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(huge.rfind("340,282,", 0), 0u);
    // 39 digits in groups of three take 38 / 3 = 12 commas.
    EXPECT_EQ(huge.size(), 39u + 12u);
}

TEST(FormatBigNumber, CarriesBillionsAndPadsTheLowPart)
{
    struct Case {
        int32_t high;
        int32_t low;
        const char* want;
    };
    // The high part counts billions. A low part of a billion or more carries into it, so 1 and
    // 1000000000 make 2 billion. Below a shown high part the low one is padded to nine digits: 12
    // and 345678 give 12,000,345,678. Borrowing works the other way: 1000000000 - 5 = 999,999,995.
    const Case cases[] = {
        {0, 1234, "1,234"},
        {1, 1000000000, "2,000,000,000"},
        {1, 5, "1,000,000,005"},
        {12, 345678, "12,000,345,678"},
        {-3, 1234, "1,234"},         // a negative high part is not shown
        {0, 2000000001, "2,000,000,001"},
        {1234, 0, "1234,000,000,000"},  // the high part has no commas
        {1, -5, "999,999,995"},      // a negative low part borrows
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatBigNumber(c.high, c.low), c.want) << c.high << "/" << c.low;
}

TEST(FormatDuration, LongAndClockForms)
{
    struct Case {
        uint32_t seconds;
        bool longForm;
        bool showDays;
        bool showSeconds;
        const char* want;
    };
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. The long form names the day even
    // with showDays off, while the clock form then counts it as hours, 24 + 1 = 25. Under an hour
    // the clock shows minutes and seconds even with showSeconds off, so 65 gives 1:05, but 3725
    // gives 1:02 as hours and minutes. Long texts leave out zero parts; with seconds hidden, 30
    // leaves nothing to name and gives "Now!".
    const Case cases[] = {
        {0, true, false, true, "None"},
        {30, true, false, false, "Now!"},
        {60, true, false, false, "1 min"},
        {1, true, false, true, "1 secs"},
        {90061, true, false, true, "1 day, 1 hour, 1 min, 1 secs"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, true, false, true, "2 days, 3 hours, 4 mins, 5 secs"},
        {7200 + 5, true, true, false, "2 hours"},
        {65, false, false, false, "1:05"},
        {3725, false, false, true, "1:02:05"},
        {3725, false, false, false, "1:02"},
        {90061, false, true, true, "1:01:01"},
        {90061, false, false, true, "25:01:01"},
        {4294967295u, false, false, false, "1193046:28"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds, c.longForm, c.showDays, c.showSeconds), c.want)
            << c.seconds;
}

TEST(BytesToHexString, UpperCaseDigitsForAnyLength)
{
    // The zero byte must keep both its digits.
    const uint8_t two[] = {0x00, 0xAB};
    EXPECT_EQ(BytesToHexString(two, 2), "00AB");
    EXPECT_EQ(BytesToHexString(two, 0), "");

    uint8_t many[40];
    for (uint8_t i = 0; i < 40; ++i)
        many[i] = static_cast<uint8_t>(i * 7);
    const std::string hex = BytesToHexString(many, sizeof(many));
    // This has to stop the test on a mismatch, because substr(76) throws on a string shorter than
    // 76.
    ASSERT_EQ(hex.size(), 80u);
    EXPECT_EQ(hex.substr(76), "0A11");  // bytes 38 and 39: 266 and 273, modulo 256
}

}  // namespace
