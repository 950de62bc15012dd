// The number writers: exact texts for the JSON printer's calls, rounding carries, the trailing-zero rule, and
// buffers too small for the number, which must never be written past.
#include "corservices/core/helpers/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using corservices::DoubleToText;
using corservices::IntToText;

TEST(NumberText, IntToTextWritesWholeOrCutText)
{
    struct Case {
        int value;
        unsigned int size;
        const char* expected;
    };
    const Case cases[] = {
        {-2147483647 - 1, 21, "-2147483648"},
        {2147483647, 21, "2147483647"},
        {0, 21, "0"},
        {-7, 21, "-7"},
        {12345, 4, "123"},
        {12345, 6, "12345"},
        {-12, 2, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        char buffer[32];
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(IntToText(c.value, buffer, c.size), buffer);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.size], '#');
    }
    char untouched[2] = {'#', '#'};
    IntToText(5, untouched, 1);
    EXPECT_EQ(untouched[0], '#');
}

TEST(NumberText, DoubleToTextOfTheJsonPrinter)
{
    struct Case {
        double value;
        int decimals;
        bool keepTrailingZeros;
        const char* expected;
    };
    const Case cases[] = {
        {1e20, 0, false, "100000000000000000000"},
        {0.5, 6, true, "0.500000"},
        {2.5, 6, false, "2.5"},
        {2.0, 6, false, "2.0"},
        {-0.25, 6, true, "-0.250000"},
        {0.9999996, 6, true, "1.000000"},
        {9.9999996, 6, true, "10.000000"},
        {9.9999996, 6, false, "10.0"},
        {-9.9999996, 6, true, "-10.000000"},
        {3.14, 6, true, "3.140000"},
        {123456789.25, 6, true, "123456789.250000"},
        {0.000001, 6, true, "0.000001"},
        {-0.0, 6, true, "0.000000"},
        {3e9, 0, false, "3000000000"},
        {-123.0, 0, false, "-123"},
        {0.0, 0, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char buffer[80];
        char* end = DoubleToText(c.value, buffer, 64, c.decimals, c.keepTrailingZeros);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + std::strlen(buffer));
    }
}

TEST(NumberText, DoubleToTextWritesTheExactValueRounded)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        // Scaling by inexact powers of ten gave 0999999999999999999999.
        {1e21, 0, "1000000000000000000000"},
        {1e22, 0, "10000000000000000000000"},
        // The double nearest 1e23 lies below it: 23 digits, not a 0 and 23 nines.
        {1e23, 0, "99999999999999991611392"},
        {1e64, 0, "10000000000000000213204190094543968723012578712679649467743338496"},
        {9007199254740993.0, 0, "9007199254740992"},
        // Digits that already rounded up got a second carry: 0.900001.
        {0.89999999999999991, 6, "0.900000"},
        {0.89999999999999991, 16, "0.8999999999999999"},
        {0.49999999999999994, 0, "0"},
        // Decimal literals lying just below or above the halfway point.
        {1.005, 2, "1.00"},
        {2.675, 2, "2.67"},
        {0.15, 1, "0.1"},
        {0.0000005, 6, "0.000000"},
        {1.0000005, 6, "1.000001"},
        // Exactly halfway goes away from zero, where printf goes to even.
        {0.125, 2, "0.13"},
        {0.0078125, 6, "0.007813"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {9.5, 0, "10"},
        {0.7, 0, "1"},
        {0.1, 20, "0.10000000000000000555"},
        {5e-324, 3, "0.000"},
        {-1e-7, 6, "-0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        char buffer[80];
        char* end = DoubleToText(c.value, buffer, sizeof(buffer), c.decimals, true);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(end, buffer + std::strlen(buffer));
    }
}

// The exact decimal expansion of a double, which printf writes in full.
std::string exactDigits(double value)
{
    std::vector<char> text(1200);
    std::snprintf(text.data(), text.size(), "%.1100f", value);
    return text.data();
}

// Away from exact halfway points the rounding is printf's: compare over bit patterns spread across the whole
// range and over near-halfway decimal literals such as 0.8125 / 10^k, which are what inexact scaling trips on.
TEST(NumberText, DoubleToTextAgreesWithPrintfAwayFromHalfwayPoints)
{
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state;
    };
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(next() >> 59) + (i % 2 ? 0 : 6);
        double value;
        if (i % 3 == 0) {
            // Random sign and mantissa, exponents from about 1e-20 to 1e64.
            const std::uint64_t bits = next();
            const std::uint64_t exponent = 1023 - 66 + (bits >> 11) % (66 + 211);
            value = std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFu) | (exponent << 52));
        } else {
            const double digits = static_cast<double>(next() >> 40) + 0.5;
            value = digits / std::pow(10.0, decimals) * (i % 5 ? 1 : -1);
        }
        const std::string exact = exactDigits(value);
        const std::size_t cut = exact.find('.') + static_cast<std::size_t>(decimals) + 1;
        if (exact[cut] == '5' && exact.find_first_not_of('0', cut + 1) == std::string::npos)
            continue;
        char expected[160];
        std::snprintf(expected, sizeof(expected), "%.*f", decimals, value);
        char buffer[160];
        DoubleToText(value, buffer, sizeof(buffer), decimals, true);
        ASSERT_STREQ(buffer, expected) << exact.substr(0, cut + 20) << "... with " << decimals << " decimals";
        ++compared;
    }
    EXPECT_GT(compared, 19000);
}

TEST(NumberText, DoubleToTextWordsNeedTheirWholeRoom)
{
    struct Case {
        double value;
        int size;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {nan, 4, "nan"},        {nan, 3, nullptr},      {infinity, 5, "+inf"}, {-infinity, 5, "-inf"},
        {infinity, 4, nullptr}, {1e65, 64, "toobig"},   {-1e65, 7, "toobig"},  {1e65, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        DoubleToText(c.value, buffer, c.size, 0, false);
        if (c.expected)
            EXPECT_STREQ(buffer, c.expected);
        else
            EXPECT_EQ(buffer[0], '#');
    }
}

TEST(NumberText, NumbersThatDoNotFitGiveAnEmptyTextWithinTheBuffer)
{
    struct Case {
        double value;
        int size;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {12345.0, 5, 0, ""},
        {12345.0, 7, 0, "12345"},
        {-12345.0, 7, 0, "-"},
        {0.5, 8, 6, ""},
        {0.5, 9, 6, "0.500000"},
        {1.5, 9, 6, "1.500000"},
        // The carry needs one more digit than the buffer holds.
        {9.9999996, 9, 6, ""},
        {-9.9999996, 10, 6, "-"},
        {1.0, 8, 70, ""},
        // 65 integer digits and the terminator need 67 bytes.
        {1e64, 64, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.size));
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        DoubleToText(c.value, buffer, c.size, c.decimals, true);
        EXPECT_STREQ(buffer, c.expected);
        for (int i = c.size; i < 80; ++i)
            ASSERT_EQ(buffer[i], '#') << "written past the buffer at " << i;
    }
}

TEST(NumberText, LongDecimalRunsOfALargeNumberStayDigits)
{
    // More decimals than a double holds: the digit loop's rounding errors grow far beyond one digit.
    char buffer[67];
    DoubleToText(2446624650526719.5, buffer, sizeof(buffer), 33, true);
    const std::string text(buffer);
    ASSERT_EQ(text.size(), 16u + 1u + 33u);
    EXPECT_EQ(text.substr(0, 17), "2446624650526719.");
    EXPECT_EQ(text.find_first_not_of("0123456789", 17), std::string::npos);

    // The longest text there is: a sign, 65 integer digits and 64 decimals.
    char longest[140];
    DoubleToText(-1e64, longest, sizeof(longest), 64, true);
    EXPECT_EQ(std::string(longest),
              "-10000000000000000213204190094543968723012578712679649467743338496." + std::string(64, '0'));
}

TEST(NumberText, VectorTextJoinsWithCommas)
{
    EXPECT_EQ(corservices::getVectorText(corservices::Vector<float>{1.0f, 2.5f, 3.0f}), "1, 2.5, 3");
    EXPECT_EQ(corservices::getVectorText(corservices::Vector<float>{}), "");
    EXPECT_EQ(corservices::getVectorText(corservices::Vector<float>{0.1234567f}), "0.123457");
}

}  // namespace
