// String: construction from every form, copy on write, cutting, searching, comparing, replacing, splitting,
// trimming, number parsing and formatting, with the edge cases the library's callers meet.
#include <corservices/core/types/String.h>

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/CaseInsensitiveStringComp.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using corservices::String;
using cstest::TestHost;

// Takes the counted length rather than stopping at the first zero byte, so the tests can tell "ab"
// from "ab\0cd".
std::string bytesOf(const String& text)
{
    return std::string(text.getUtf8(), text.getLength());
}

// Turns the parts into standard strings, which compare as a whole vector and print readably when a
// test fails.
std::vector<std::string> partsOf(const corservices::Vector<String>& parts)
{
    std::vector<std::string> texts;
    for (const String& part : parts)
        texts.push_back(bytesOf(part));
    return texts;
}

TEST(String, NullPointersAndExplicitLengths)
{
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isEmpty());
    // With a null pointer the given length of 5 must be ignored, as there is nothing to read.
    EXPECT_TRUE(String(static_cast<const char*>(nullptr), 5).isEmpty());
    EXPECT_TRUE(String(static_cast<const char16_t*>(nullptr)).isEmpty());
    EXPECT_EQ(bytesOf(String("abc", 2)), "ab");
    EXPECT_TRUE(String("abc", 0).isEmpty());
}

// Some methods work on all counted bytes and others stop at the first zero byte. This test pins
// down which does which.
TEST(String, ZeroBytesCountInTheLengthButEndTheTextViews)
{
    const String text("ab\0cd", 5);
    EXPECT_EQ(text.getLength(), 5u);
    EXPECT_STREQ(text.getUtf8(), "ab");
    EXPECT_EQ(text.getBufferT(), "ab");
    // substr and truncateFrom see only "ab", so asking for ten bytes from position 1 gives "b".
    // truncateTo goes by the counted length and keeps the zero byte among its four.
    EXPECT_EQ(bytesOf(text.substr(1, 10)), "b");
    EXPECT_EQ(bytesOf(text.truncateFrom(0)), "ab");
    EXPECT_EQ(bytesOf(text.truncateTo(4)), std::string("ab\0c", 4));

    String joined("x");
    // Appending also goes by the counted length: one byte plus five gives six.
    joined += text;
    EXPECT_EQ(bytesOf(joined), std::string("xab\0cd", 6));
}

TEST(String, WideTextIsUtf8Inside)
{
    const String fromWide(u"h\u00e9\u20ac");
    EXPECT_EQ(bytesOf(fromWide), "h\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(fromWide.getUtf16(), corservices::BasicString<char16_t>(u"h\u00e9\u20ac"));
    // The length of a wide text counts its 16-bit units.
    EXPECT_EQ(bytesOf(String(u"abcdef", 3)), "abc");
    EXPECT_TRUE(fromWide == u"h\u00e9\u20ac");
    // The accented letter fits in one byte, 0xE9. The euro sign does not and becomes '#'.
    EXPECT_EQ(fromWide.getAnsi(), corservices::BasicString<char>("h\xE9#"));

    String assigned("old");
    assigned = u"\u00fc";
    EXPECT_EQ(bytesOf(assigned), "\xC3\xBC");
    assigned += u"!";
    EXPECT_EQ(bytesOf(assigned), "\xC3\xBC!");
}

TEST(String, ACopySharesTheContentUntilOneOfThemChanges)
{
    const String original("shared");
    String copy;
    copy = original;
    // Both sides are char pointers, so this compares addresses, not text: after the assignment the
    // two strings use the same buffer.
    EXPECT_EQ(copy.getUtf8(), original.getUtf8());

    copy += "x";
    EXPECT_EQ(bytesOf(original), "shared");
    EXPECT_EQ(bytesOf(copy), "sharedx");
    // The append must have moved the copy to a buffer of its own, or the original would have
    // changed with it.
    EXPECT_NE(copy.getUtf8(), original.getUtf8());
}

// Each way of changing a string has to detach it from shared content first. A new method that
// changes the text in place belongs in this table.
TEST(String, EveryChangeLeavesTheOtherHoldersAlone)
{
    struct Change {
        const char* name;
        void (*apply)(String&);
        const char* expected;
    };
    // reserve is listed although it leaves the text as it is, because it too acts on a buffer that
    // another string may be holding.
    const Change changes[] = {
        {"append", [](String& s) { s.appendText("!", 1); }, "abc!"},
        {"assign text", [](String& s) { s = "new"; }, "new"},
        {"assign wide text", [](String& s) { s = u"w"; }, "w"},
        {"clear", [](String& s) { s.clear(); }, ""},
        {"erase", [](String& s) { s.erase(0, 1); }, "bc"},
        {"insert", [](String& s) { s.insert(1, "-"); }, "a-bc"},
        {"reserve", [](String& s) { s.reserve(100); }, "abc"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const String original("abc");
        // The copy constructor makes the two strings holders of one content just before the change
        // is applied.
        String changed(original);
        change.apply(changed);
        EXPECT_EQ(bytesOf(original), "abc");
        EXPECT_EQ(bytesOf(changed), change.expected);
    }
}

TEST(String, AppendingAStringToItselfOrToAHolderOfItsContent)
{
    String self("ab");
    // Source and target are the same object here, so the old bytes must still be readable while
    // the buffer grows.
    self += self;
    EXPECT_EQ(bytesOf(self), "abab");

    const String source("xy");
    String holder(source);
    // These are two objects with one content: the append has to detach the holder and still read
    // the source's bytes.
    holder += source;
    EXPECT_EQ(bytesOf(holder), "xyxy");
    EXPECT_EQ(bytesOf(source), "xy");

    String inserted("12");
    // The whole of "12" goes in after the first byte: "1", "12", "2" gives "1122".
    inserted.insert(1, inserted);
    EXPECT_EQ(bytesOf(inserted), "1122");
}

// Four threads copy, change and drop holders of one content 2000 times each, which puts load on
// the counting of holders as well as on the copying before a change.
TEST(String, ConcurrentCopiesAndChangesOfOneSharedContent)
{
    const String shared("the shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The shared string is captured by reference so that all threads use the same object, but
        // t by value, because the loop goes on changing it while the threads run.
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 2000; ++i) {
                String copy(shared);
                copy += (t % 2 == 0) ? "a" : "b";
                // The second copy shares content with the first, so clear has to let go of shared
                // content once more, this time within one thread.
                String other = copy;
                other.clear();
            }
        });
    }
    // All threads must be joined before the text is checked, and before the vector goes away:
    // destroying a thread that is still joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(bytesOf(shared), "the shared text");
}

TEST(String, PositionsBeyondTheEndAreNoErrors)
{
    const String abc("abc");
    // erase and insert change the string they are called on, so each line works on a temporary
    // copy of the constant.
    EXPECT_EQ(bytesOf(String(abc).erase(10, 2)), "abc");
    // Position 4 is past the end and the insert does nothing. Position 3, just behind the last
    // byte, is still valid and appends.
    EXPECT_EQ(bytesOf(String(abc).insert(4, "d")), "abc");
    EXPECT_EQ(bytesOf(String(abc).insert(3, "d")), "abcd");
    // Without a count, erase removes everything from the position to the end.
    EXPECT_EQ(bytesOf(String(abc).erase(1)), "a");
    EXPECT_EQ(bytesOf(abc.substr(3, 1)), "");
    EXPECT_EQ(bytesOf(abc.substr(1, 100)), "bc");
    // truncateFrom returns the part that starts at the position, truncateTo the part before it: at
    // 1, "abc" gives "bc" and "a".
    EXPECT_EQ(bytesOf(abc.truncateFrom(1)), "bc");
    EXPECT_EQ(bytesOf(abc.truncateFrom(3)), "");
    EXPECT_EQ(bytesOf(abc.truncateFrom(4)), "");
    EXPECT_EQ(bytesOf(abc.truncateTo(1)), "a");
    EXPECT_EQ(bytesOf(abc.truncateTo(5)), "abc");
}

TEST(String, Searches)
{
    struct Case {
        const char* text;
        const char* needle;
        std::uint64_t find;
        std::uint64_t findNoCase;
        std::uint64_t rfind;
        std::uint64_t rfindNoCase;
    };
    constexpr std::uint64_t none = String::npos;
    // The empty needle is the odd case: only the case-sensitive backward search finds it, at the
    // text's length of 9, and the other three report npos. In "aaa" the backward search for "aa"
    // gives 1, so matches may overlap. The last row holds two bytes that are upper and lower case
    // of one letter in Latin-1, which must not match because only ASCII is folded.
    const Case cases[] = {
        {"abcABCabc", "abc", 0, 0, 6, 6},
        {"abcABCabc", "ABC", 3, 0, 3, 6},
        {"abcABCabc", "", none, none, 9, none},
        {"Hello", "LL", none, 2, none, 2},
        {"abcabc", "bc", 1, 1, 4, 4},
        {"abcabc", "CA", none, 2, none, 2},
        {"ab", "abc", none, none, none, none},
        {"aaa", "aa", 0, 0, 1, 1},
        {"x\xC3\xA9y", "\xC3\xA9", 1, 1, 1, 1},
        {"\xE9", "\xC9", none, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
        const String text(c.text);
        EXPECT_EQ(text.findSubstringCase(c.needle), c.find);
        EXPECT_EQ(text.findSubstringNoCase(c.needle), c.findNoCase);
        EXPECT_EQ(text.rfindSubstringCase(c.needle), c.rfind);
        EXPECT_EQ(text.rfindSubstringNoCase(c.needle), c.rfindNoCase);
        // The overload taking a String must agree with the one taking a plain pointer.
        EXPECT_EQ(text.findSubstringCase(String(c.needle)), c.find);
    }
    // The String form searches up to the needle's first zero byte.
    EXPECT_EQ(String("xaby").findSubstringCase(String("ab\0zz", 5)), 1u);
    EXPECT_EQ(String("xaby").findSubstringNoCase(u"AB"), 1u);
}

TEST(String, CaseSensitiveOrderIsByUnsignedBytes)
{
    EXPECT_TRUE(String("abc") < String("abd"));
    EXPECT_TRUE(String("ab") < String("abc"));
    // 0xC3 is 195 as an unsigned byte and sorts after 'z' at 122. As a signed char it would be -61
    // and sort before it.
    EXPECT_TRUE(String("z") < String("\xC3"));
    EXPECT_TRUE(String("a") == "a");
    EXPECT_TRUE("a" != String("b"));
    // The zero byte does not end the comparison: three bytes are not equal to one.
    EXPECT_FALSE(String("a\0b", 3) == "a");
    EXPECT_TRUE(String("b") >= String("a"));
    EXPECT_TRUE(String("a") <= String("a"));
}

// The result is the difference of the first two bytes that differ after folding to upper case, and
// a text that has ended counts as 0.
TEST(String, CaseInsensitiveCompareFoldsAsciiLettersAndTakesBytesAsSigned)
{
    struct Case {
        const char* first;
        const char* second;
        int sign;
        int exact;
    };
    // Traced: "ab" against "abc" is 0 - 'C', or -67. 0xC3 taken as signed is -61, and minus 'Z'
    // (90) that gives -151. '[' is 91, between the upper and lower case letters, so against 'A' it
    // gives 26. Folding to lower case would turn that sign around.
    const Case cases[] = {
        {"abc", "ABC", 0, 0},
        {"abc", "ABD", -1, 'C' - 'D'},
        {"ab", "abc", -1, -67},
        {"abc", "ab", 1, 67},
        {"", "", 0, 0},
        {"", "a", -1, -65},
        {"\xC3", "z", -1, static_cast<signed char>('\xC3') - 'Z'},
        {"[", "a", 1, '[' - 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const int result = String(c.first).caseInsensitiveCompare(String(c.second));
        EXPECT_EQ(result, c.exact);
        // Reduces the result to -1, 0 or 1, so that the sign column is checked apart from the
        // exact difference.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(String, EqualityWithoutCaseNeedsTheSameLength)
{
    EXPECT_TRUE(String("hello").isEqualCaseInsensitive("HELLO"));
    EXPECT_FALSE(String("hello").isEqualCaseInsensitive("hello!"));
    EXPECT_TRUE(String("").isEqualCaseInsensitive(""));
    EXPECT_TRUE(String("Key").isEqualCaseInsensitive(u"kEY"));
    // The comparison must go on behind the zero byte: these two differ only in their last byte.
    EXPECT_FALSE(String("ab\0c", 4).isEqualCaseInsensitive(String("AB\0d", 4)));
    EXPECT_TRUE(String("ab\0c", 4).isEqualCaseInsensitive(String("AB\0C", 4)));
    EXPECT_TRUE(String::isEqualCaseInsensitive("MiXeD", "mixed"));
    EXPECT_FALSE(String::isEqualCaseInsensitive("a", "ab"));
}

TEST(String, CaseInsensitiveOrderingMakesOneKeyOfDifferentCases)
{
    // When neither of two strings comes before the other, an ordered container takes them for the
    // same key. That is why "KEY" and "key" are tried both ways round.
    const corservices::CaseInsensitiveStringComp before;
    EXPECT_TRUE(before(String("apple"), String("Banana")));
    EXPECT_FALSE(before(String("KEY"), String("key")));
    EXPECT_FALSE(before(String("key"), String("KEY")));
}

TEST(String, CaseConversionReportsEveryNonAsciiByteAndKeepsIt)
{
    EXPECT_EQ(bytesOf(String("MiXeD 1!").convertToLowerCase()), "mixed 1!");
    // Plain ASCII text must not report anything. Checking this here also shows that the reports
    // counted further down come from the second conversion.
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());

    // The literal is split because 'e' is a hex digit and would otherwise be read as part of the
    // \x9F escape.
    const String upper = String("stra\xC3\x9F" "e").convertToUpperCase();
    EXPECT_EQ(bytesOf(upper), "STRA\xC3\x9F" "E");
    const auto checks = TestHost::instance().takeSystemChecks();
    // The sharp s is one letter but two bytes in UTF-8, and the report is made for each byte,
    // hence 2.
    ASSERT_EQ(checks.size(), 2u);
    // This is the text of the checked condition itself, so rewording the condition in the library
    // makes this test fail.
    EXPECT_EQ(checks[0].expression, "static_cast<uint8>(*it) < 128");
}

TEST(String, ReplaceTheFirstOrEveryOccurrence)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* first;
        const char* all;
    };
    // Replacing "a" with "aa" in "aa" must give four letters: inserted text is not searched again,
    // or the loop would never end. An empty search text leaves replace without effect, but makes
    // replaceAll put the new text before every byte and at the end.
    const Case cases[] = {
        {"a.b.c", ".", "-", "a-b.c", "a-b-c"},
        {"aa", "a", "aa", "aaa", "aaaa"},
        {"abc", "", "x", "abc", "xaxbxcx"},
        {"abc", "", "", "abc", "abc"},
        {"abc", "z", "y", "abc", "abc"},
        {"abab", "ab", "", "ab", ""},
        {"", "a", "b", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.from + " -> " + c.to);
        EXPECT_EQ(bytesOf(String(c.text).replace(c.from, c.to)), c.first);
        EXPECT_EQ(bytesOf(String(c.text).replaceAll(c.from, c.to)), c.all);
    }
    EXPECT_EQ(bytesOf(String("a.b").replaceAll(String("."), u"\u00e9")), "a\xC3\xA9" "b");
}

// The separators are a set of single bytes, not one separator text, and empty parts are left out.
TEST(String, SplitAtAnyOfTheSeparatorBytes)
{
    struct Case {
        const char* text;
        const char* separators;
        std::uint64_t maxParts;
        std::vector<std::string> parts;
    };
    // Once the limit is reached, the last part takes the rest unsplit. With a limit of 3,
    // "a,b,,c,,d" gives "a", "b" and "c,,d": the separators in front of the last part are skipped,
    // those inside it stay. A limit of 0 gives no parts at all.
    const Case cases[] = {
        {"a,,b,", ",", 10, {"a", "b"}},
        {"a,b,c", ",", 2, {"a", "b,c"}},
        {"a, b", ", ", 10, {"a", "b"}},
        {"a,b", ",", 0, {}},
        {"a,b", "", 5, {"a,b"}},
        {"a,b", ",", 1, {"a,b"}},
        {"", ",", 5, {}},
        {",,,", ",", 5, {}},
        {",a,b", ",", 2, {"a", "b"}},
        {"a,b,,c,,d", ",", 3, {"a", "b", "c,,d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at '" + c.separators + "' max " + std::to_string(c.maxParts));
        EXPECT_EQ(partsOf(String(c.text).splitText(String(c.separators), c.maxParts)), c.parts);
    }
}

TEST(String, TrimRemovesAsciiWhiteSpaceOnly)
{
    EXPECT_EQ(bytesOf(String("  x y\t\n").trim()), "x y");
    EXPECT_EQ(bytesOf(String("   ").trim()), "");
    EXPECT_EQ(bytesOf(String(" \t\v\f\r\n").trim()), "");
    EXPECT_EQ(bytesOf(String("\xC3\xA9 ").trim()), "\xC3\xA9");
    // The bytes C2 A0 are a no-break space in UTF-8. It is not ASCII white space and stays.
    EXPECT_EQ(bytesOf(String("\xC2\xA0x").trim()), "\xC2\xA0x");
}

// The signed conversions skip white space, accept a sign, stop at the first byte that is no digit
// and clamp to the limits of their type. The unsigned one accepts digits only from the very first
// byte.
TEST(String, NumberParsing)
{
    struct Case {
        const char* text;
        int asInt;
        std::int64_t asInt64;
        std::uint64_t asUInt64;
    };
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    // Overflow shows the difference: 18446744073709551616, one more than the largest unsigned
    // value, clamps to the maximum in both signed conversions but gives 0 in the unsigned one. A
    // leading space or sign, even '+', gives 0 there as well.
    const Case cases[] = {
        {"", 0, 0, 0},
        {"42", 42, 42, 42},
        {"12ab", 12, 12, 12},
        {"-1", -1, -1, 0},
        {" 5", 5, 5, 0},
        {"+7", 7, 7, 0},
        {"\t-0012", -12, -12, 0},
        {"2147483648", 2147483647, 2147483648ll, 2147483648ull},
        {"-2147483649", -2147483647 - 1, -2147483649ll, 0},
        {"9223372036854775808", 2147483647, int64Max, 9223372036854775808ull},
        {"-9223372036854775808", -2147483647 - 1, int64Min, 0},
        {"-99999999999999999999", -2147483647 - 1, int64Min, 0},
        {"18446744073709551615", 2147483647, int64Max, 18446744073709551615ull},
        {"18446744073709551616", 2147483647, int64Max, 0},
        {"abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String::convertToInt(String(c.text)), c.asInt);
        EXPECT_EQ(String::convertToInt64(String(c.text)), c.asInt64);
        EXPECT_EQ(String::convertToUInt64(String(c.text)), c.asUInt64);
    }
}

TEST(String, FormattingMakesTextOfExactlyTheNeededLength)
{
    EXPECT_EQ(bytesOf(String::getText(4294967295u)), "4294967295");
    EXPECT_EQ(bytesOf(String::getText(std::uint64_t{18446744073709551615ull})), "18446744073709551615");
    const String formatted = String::formatText("%d-%s", 42, "ab");
    EXPECT_EQ(bytesOf(formatted), "42-ab");
    EXPECT_EQ(formatted.getLength(), 5u);
    // A text this long would be cut by a formatter with a small fixed buffer. The length must be
    // the 5000 letters plus the two brackets.
    const std::string longText(5000, 'x');
    EXPECT_EQ(String::formatText("[%s]", longText.c_str()).getLength(), 5002u);
    EXPECT_TRUE(String::formatText("%s", "").isEmpty());
}

// The runtime reports a text it cannot format (here a wide character the C locale has no byte for) as a negative
// length, which must not become the size of the text.
TEST(String, AFormatTheRuntimeCannotFormatGivesTheEmptyText)
{
    // %lc reads a wint_t from the variable arguments, hence the cast.
    EXPECT_TRUE(String::formatText("%lc", static_cast<wint_t>(0x100)).isEmpty());
}

TEST(String, CopiesForTheHostAreArraysOfTheLibrary)
{
    const String text("h\xC3\xA9");
    // createCopy sets the pointer it is given, and the caller then owns the array until it passes
    // it to releaseCopy.
    char* bytes = nullptr;
    text.createCopy(bytes);
    ASSERT_NE(bytes, nullptr);
    EXPECT_STREQ(bytes, "h\xC3\xA9");
    char16_t* units = nullptr;
    text.createCopy(units);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(std::u16string(units), u"h\u00e9");
    // Only the two copies may count as arrays. The string they were made from is still alive and
    // must not add to the number.
    EXPECT_EQ(TestHost::instance().liveBlocks(corservices::AllocationKind::ArrayAllocation), 2u);

    String::releaseCopy(bytes);
    String::releaseCopy(units);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(units, nullptr);
    // The first release set the pointer to null, and releasing a null pointer again must do
    // nothing.
    String::releaseCopy(bytes);
}

TEST(String, AlphaNumericIsAsciiLettersAndDigits)
{
    EXPECT_TRUE(String::isAlphaNumeric('a'));
    EXPECT_TRUE(String::isAlphaNumeric('Z'));
    EXPECT_TRUE(String::isAlphaNumeric('5'));
    EXPECT_FALSE(String::isAlphaNumeric('_'));
    // 0xE9 is a letter in Latin-1, but as a byte above 127 it does not count here.
    EXPECT_FALSE(String::isAlphaNumeric(0xE9));
}

TEST(String, ConcatenationInEveryForm)
{
    const String ab("ab");
    EXPECT_EQ(bytesOf(ab + String("c")), "abc");
    EXPECT_EQ(bytesOf(ab + "c"), "abc");
    EXPECT_EQ(bytesOf(ab + u"\u00e9"), "ab\xC3\xA9");
    EXPECT_EQ(bytesOf("c" + ab), "cab");
    EXPECT_EQ(bytesOf(u"\u00e9" + ab), "\xC3\xA9" "ab");
    // None of the sums above may have changed their operand, although it was used in each of them.
    EXPECT_EQ(bytesOf(ab), "ab");
}

TEST(String, AHeapStringGoesThroughTheHostAsAnObject)
{
    String* text = new String("heap");
    // The object itself must be the first allocation on record, since new gets its memory before
    // the constructor runs.
    EXPECT_EQ(TestHost::instance().allocations().front().kind, corservices::AllocationKind::ObjectAllocation);
    EXPECT_EQ(TestHost::instance().allocations().front().file, "core/memory/rootObject");
    delete text;
}

}  // namespace
