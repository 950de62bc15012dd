// Groups of hexadecimal digits as 16- and 32-bit values: case, early ends, invalid digits, overflow, and the
// length check.
#include "corservices/core/types/ParseHexa.h"

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using corservices::parseHexa;
using corservices::String;

struct Case {
    const char* text;
    std::uint32_t value;
    bool lengthReported;
};

template <class T>
void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(parseHexa<T>(String(c.text)), c.value) << c.text;
        EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), c.lengthReported ? 1u : 0u) << c.text;
    }
}

TEST(ParseHexa, SixteenBit)
{
    expectCases<std::uint16_t>({
        {"00ff", 255, false},
        {"FfFf", 65535, false},
        {"12g4", 0, false},   // a letter past 'f' inside '0'..'z'
        {"12:4", 0, false},   // punctuation between '9' and 'A'
        {"12-4", 0x12, false}, // a byte below '0' ends the number
        {"12 4", 0x12, false},
        {"", 0, true},
        {"10000", 0, true},   // does not fit in 16 bits
        {"00001", 1, true},
    });
}

TEST(ParseHexa, ThirtyTwoBit)
{
    expectCases<std::uint32_t>({
        {"ffffffff", 4294967295u, false},
        {"FFFFFFFF", 4294967295u, false},
        {"fFfFfFfF", 4294967295u, false},
        {"0000000g", 0, false},
        {"1234567\x80", 0x1234567, false},  // a byte above 'z' ends the number
        {"0012", 18, true},
        {"100000000", 0, true},
    });
}

}  // namespace
