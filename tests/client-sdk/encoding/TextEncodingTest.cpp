// UTF-16, UTF-8 and Latin-1 conversions: the tables of the encodings, the reports of unconvertible input, and
// sequences cut off by the end of the text.
#include "corservices/core/types/StringEncoding_BF.h"

#include <corservices/core/types/StringEncoding.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corservices::BasicString;
namespace StringEncoding = corservices::StringEncoding;
namespace Workers = corservices::StringEncoding_BF;

BasicString<char> bytes(std::initializer_list<unsigned> values)
{
    BasicString<char> text;
    for (unsigned value : values) {
        text += char(value);
    }
    return text;
}

BasicString<char16_t> units(std::initializer_list<unsigned> values)
{
    BasicString<char16_t> text;
    for (unsigned value : values) {
        text += char16_t(value);
    }
    return text;
}

// The failed checks the conversion reported, taken so the test host does not count them as unnoticed.
std::size_t takeReports()
{
    return cstest::TestHost::instance().takeSystemChecks().size();
}

TEST(Utf16ToUtf8, EachUnitOnItsOwn)
{
    struct Case {
        BasicString<char16_t> utf16;
        BasicString<char> utf8;
    };
    const std::vector<Case> cases = {
        {units({}), bytes({})},
        {units({'a', 'Z', 0x7F}), bytes({'a', 'Z', 0x7F})},
        {units({0xE9}), bytes({0xC3, 0xA9})},
        {units({0x7FF}), bytes({0xDF, 0xBF})},
        {units({0x800}), bytes({0xE0, 0xA0, 0x80})},
        {units({0x20AC}), bytes({0xE2, 0x82, 0xAC})},
        {units({0xFFFF}), bytes({0xEF, 0xBF, 0xBF})},
        // A surrogate pair is not joined: two three-byte sequences, and a lone surrogate is written the same way.
        {units({0xD83D, 0xDE00}), bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
        {units({0xDC00, 'x'}), bytes({0xED, 0xB0, 0x80, 'x'})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringEncoding::getUtf8FromUtf16(c.utf16), c.utf8);
        BasicString<char> out = bytes({'o', 'l', 'd'});
        EXPECT_TRUE(Workers::convertUtf16ToUtf8(c.utf16, out));
        EXPECT_EQ(out, c.utf8) << "the worker replaces what its output held";
    }
    EXPECT_EQ(takeReports(), 0u);
}

TEST(Utf8ToUtf16, SequencesAndReports)
{
    struct Case {
        const char* name;
        BasicString<char> utf8;
        BasicString<char16_t> utf16;
        bool converted;
    };
    const std::vector<Case> cases = {
        {"empty", bytes({}), units({}), true},
        {"ASCII", bytes({'a', 'b'}), units({'a', 'b'}), true},
        {"two bytes", bytes({0xC3, 0xA9}), units({0xE9}), true},
        {"three bytes", bytes({0xE2, 0x82, 0xAC}), units({0x20AC}), true},
        {"surrogate form", bytes({0xED, 0xA0, 0xBD}), units({0xD83D}), true},
        // The bytes after a lead byte are taken as they come: an overlong form converts as computed.
        {"overlong three bytes", bytes({0xE0, 0x80, 0x80}), units({0}), true},
        {"four-byte sequence", bytes({0xF0, 0x9F, 0x98, 0x80}), units({}), false},
        {"continuation byte first", bytes({'a', 'b', 0x80}), units({'a', 'b'}), false},
        {"C0 lead byte", bytes({0xC0, 0x80}), units({}), false},
        {"F5 lead byte", bytes({'x', 0xF5}), units({'x'}), false},
        {"two-byte cut off", bytes({'a', 0xC3}), units({'a'}), false},
        {"three-byte cut off", bytes({0xE2, 0x82}), units({}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicString<char16_t> out = units({'?'});
        EXPECT_EQ(Workers::convertUtf8ToUtf16(c.utf8, out), c.converted);
        EXPECT_EQ(out, c.utf16);
        EXPECT_EQ(takeReports(), c.converted ? 0u : 1u);
        EXPECT_EQ(StringEncoding::getUtf16FromUtf8(c.utf8), c.utf16) << "the converted beginning is kept";
        EXPECT_EQ(takeReports(), c.converted ? 0u : 1u);
    }
}

TEST(Utf8ToUtf16, EverySixteenBitUnitComesBack)
{
    BasicString<char16_t> all;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        all += char16_t(unit);
    }
    EXPECT_EQ(StringEncoding::getUtf16FromUtf8(StringEncoding::getUtf8FromUtf16(all)), all);
    EXPECT_EQ(takeReports(), 0u);
}

TEST(Latin1, BothWays)
{
    EXPECT_EQ(StringEncoding::getUtf8FromAnsi(bytes({0xE9})), bytes({0xC3, 0xA9}));
    EXPECT_EQ(StringEncoding::getUtf8FromAnsi(bytes({0xA0})), bytes({0xC2, 0xA0}));
    EXPECT_EQ(StringEncoding::getUtf8FromAnsi(bytes({'a', 0x7F, 0xFF})), bytes({'a', 0x7F, 0xC3, 0xBF}));
    EXPECT_EQ(StringEncoding::getAnsiFromUtf8(bytes({0xC3, 0xA9, 0xE2, 0x82, 0xAC})), bytes({0xE9, '#'}));
    EXPECT_EQ(StringEncoding::getAnsiFromUtf8(bytes({})), bytes({}));

    BasicString<char> everyByte;
    for (unsigned b = 0; b < 256; ++b) {
        everyByte += char(b);
    }
    EXPECT_EQ(StringEncoding::getAnsiFromUtf8(StringEncoding::getUtf8FromAnsi(everyByte)), everyByte);

    EXPECT_EQ(StringEncoding::getUtf16FromAnsi(bytes({'A', 0xE9})), units({'A', 0xE9}));
    EXPECT_EQ(StringEncoding::getAnsiFromUtf16(units({0xE9, 0x20AC, 'z'})), bytes({0xE9, '#', 'z'}));
    EXPECT_EQ(takeReports(), 0u);
}

TEST(Latin1, MalformedUtf8BecomesHashes)
{
    struct Case {
        const char* name;
        BasicString<char> utf8;
        BasicString<char> ansi;
    };
    const std::vector<Case> cases = {
        // A following byte below 0x80 makes the code point negative: never a Latin-1 character.
        {"bad continuation", bytes({0xC3, 0x28, 'x'}), bytes({'#', 'x'})},
        {"six-byte form", bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}), bytes({'#'})},
        {"overlong Latin-1", bytes({0xC1, 0xA9}), bytes({'i'})},
        {"cut off at the end", bytes({'a', 0xE2, 0x82}), bytes({'a', '#'})},
        {"lone lead byte", bytes({0xFC}), bytes({'#'})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringEncoding::getAnsiFromUtf8(c.utf8), c.ansi) << c.name;
    }
    EXPECT_EQ(takeReports(), 0u);
}

}  // namespace
