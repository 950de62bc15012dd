// Splitting, rewriting, filtering and field extraction of byte strings.
#include "engine/util/TextUtils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitString, KeepsEveryEmptyPieceAndGivesNothingForEmptyText)
{
    struct Case {
        std::string text;
        std::string delimiter;
        Pieces want;
    };
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"", ",", {}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"a::b::::c", "::", {"a", "b", "", "c"}},
        {"a:b", "", {"a:b"}},  // an empty delimiter must not loop forever
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitString(c.text, c.delimiter), c.want) << "'" << c.text << "'";
}

TEST(SplitStringByChar, DropsOnlyTheTrailingEmptyPieceAndAppends)
{
    struct Case {
        std::string text;
        Pieces want;
    };
    const Case cases[] = {
        {"a,,b,", {"a", "", "b"}},
        {"", {}},
        {",", {""}},
        {",,a", {"", "", "a"}},
    };
    for (const Case& c : cases) {
        Pieces pieces;
        SplitStringByChar(c.text, &pieces, ',');
        EXPECT_EQ(pieces, c.want) << "'" << c.text << "'";
    }

    Pieces existing = {"kept"};
    SplitStringByChar("x,y", &existing, ',');
    EXPECT_EQ(existing, (Pieces{"kept", "x", "y"}));
}

TEST(StringReplaceAll, DoesNotRescanInsertedText)
{
    struct Case {
        std::string find;
        std::string replacement;
        std::string text;
        std::string want;
    };
    const Case cases[] = {
        {"a", "aa", "aba", "aabaa"},
        {"ab", "", "aabbab", "ab"},
        {"x", "y", "", ""},
        {"", "", "abc", "abc"},  // nothing to find: unchanged, and it must end
        {"", "z", "abc", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringReplaceAll(c.find, c.replacement, &text);
        EXPECT_EQ(text, c.want) << c.find << " -> " << c.replacement << " in " << c.text;
    }
}

TEST(PopFirstField, ReturnsFirstAndDropsLeadingEmptyDelimiters)
{
    struct Case {
        std::string text;
        std::string first;
        std::string rest;
    };
    const Case cases[] = {
        {"x|y|z", "x", "y|z"},
        {"x||z", "x", "z"},
        {"x|y|", "x", "y|"},
        {"x", "x", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(PopFirstField(&text, "|"), c.first) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TextPredicatesAndTrims, HandleEmptyAndLongerOperands)
{
    EXPECT_TRUE(StringStartsWith("abc", ""));
    EXPECT_TRUE(StringStartsWith("abc", "ab"));
    EXPECT_FALSE(StringStartsWith("ab", "abc"));
    EXPECT_FALSE(StringStartsWith("abc", "b"));
    EXPECT_TRUE(StringContains("abc", "bc"));
    EXPECT_FALSE(StringContains("ab", "abc"));

    EXPECT_EQ(TrimLeft("  \tab ", " \t"), "ab ");
    EXPECT_EQ(TrimRight("  ab \t", " \t"), "  ab");
    EXPECT_EQ(TrimLeft("   ", " "), "");
    EXPECT_EQ(TrimRight("   ", " "), "");

    EXPECT_EQ(ToLowerCaseString("AbC-\xC9"), "abc-\xC9");  // only A-Z change

    std::string text = "abcdef";
    TruncateString(&text, 3);
    EXPECT_EQ(text, "abc");
    TruncateString(&text, 10);
    EXPECT_EQ(text, "abc");
}

TEST(FilterText, KeepsTheAllowedBytesOnly)
{
    struct Case {
        std::string text;
        bool nameOnly;
        bool keepNewlines;
        std::string want;
    };
    const Case cases[] = {
        {"Ab-1_\xC3\xA9!", true, false, "Ab-1"},
        {"Ab-1_\xC3\xA9!", false, false, "Ab-1_!"},
        {"a.b\nc d\t~", true, false, "a.bcd"},
        {"a.b\nc d\t~", true, true, "a.b\ncd"},
        {"a.b\nc d\t~", false, true, "a.b\nc d~"},
        {"\x7F\x80\xFF", false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterText(c.text, c.nameOnly, c.keepNewlines), c.want) << c.text;
}

TEST(DropColorCodes, RemovesEachBackQuoteWithItsCode)
{
    EXPECT_EQ(DropColorCodes("`2Hi``"), "Hi");
    EXPECT_EQ(DropColorCodes("a`"), "a");
    EXPECT_EQ(DropColorCodes("``x"), "x");
    EXPECT_EQ(DropColorCodes("plain"), "plain");
}

TEST(GetDelimitedField, CountsEmptyFieldsAndHasNoLengthLimit)
{
    struct Case {
        std::string text;
        int index;
        std::string want;
    };
    const Case cases[] = {
        {"a|b|c", 0, "a"}, {"a|b|c", 1, "b"}, {"a|b|c", 2, "c"}, {"a|b|c", 3, ""},
        {"a||c", 1, ""},   {"a||c", 2, "c"},  {"", 0, ""},       {"a|b", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDelimitedField(c.text, c.index, '|'), c.want) << c.text << " #" << c.index;

    const std::string longField(10000, 'x');
    EXPECT_EQ(GetDelimitedField("a|" + longField + "|c", 1, '|'), longField);
}

TEST(GetDelimitedFieldToBuffer, RefusesMissingFieldsAndFieldsThatDoNotFit)
{
    char buffer[kDelimitedFieldBufferSize];
    ASSERT_TRUE(GetDelimitedFieldToBuffer("HTTP/1.0 302 Found", 1, ' ', buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "302");

    std::strcpy(buffer, "stale");
    EXPECT_FALSE(GetDelimitedFieldToBuffer("a b", 2, ' ', buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "");

    // A field from a peer as long as the buffer must not overrun it.
    const std::string tooLong(kDelimitedFieldBufferSize, 'x');
    std::strcpy(buffer, "stale");
    EXPECT_FALSE(GetDelimitedFieldToBuffer("a " + tooLong, 1, ' ', buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "");

    const std::string fits(kDelimitedFieldBufferSize - 1, 'y');
    ASSERT_TRUE(GetDelimitedFieldToBuffer(fits, 0, ' ', buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(buffer), fits);
}

TEST(StringToNumber, ReadsLikeTheCLibraryAndSaturates)
{
    struct IntCase {
        std::string text;
        int32_t want;
    };
    const IntCase ints[] = {
        {"42", 42},           {"  -7x", -7},       {"abc", 0},          {"", 0},
        {"+3", 3},            {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(StringToInt(c.text), c.want) << c.text;

    EXPECT_FLOAT_EQ(StringToFloat(" 1.5e2z"), 150.0f);
    EXPECT_FLOAT_EQ(StringToFloat("nope"), 0.0f);
    EXPECT_TRUE(std::isinf(StringToFloat("1e300")));
    EXPECT_LT(StringToFloat("-1e300"), -FLT_MAX);

    EXPECT_TRUE(IsByteCharacter(255));
    EXPECT_FALSE(IsByteCharacter(256));
}

}  // namespace
