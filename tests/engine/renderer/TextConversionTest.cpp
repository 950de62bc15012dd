// UTF-8 repair and the conversions between UTF-8 and 16-bit text.
#include "engine/renderer/TextConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A byte that does not belong to a complete sequence is handled on its own, and reading goes on
// with the byte after it. The cut sequence F0 A0 A0 therefore becomes three separate characters,
// C3 B0, C2 A0 and C2 A0, and is not lost as a whole.
TEST(SanitizeUTF8, KeepsValidSequencesAndReadsEveryOtherByteAsLatin1)
{
    struct Case {
        const char* name;
        std::string in;
        std::string want;
    };
    // Some literals are split, as in "A\xE9" "B", because a hex escape takes every hex digit that
    // follows it and would swallow the B. The control-byte row passes its length of 10, since its
    // leading zero byte would otherwise end the string at once.
    const Case cases[] = {
        {"latin-1 letter between ASCII", "A\xE9" "B", "A\xC3\xA9" "B"},
        {"valid two-byte sequence", "\xC3\xA9", "\xC3\xA9"},
        {"encoded C1 control dropped", "a\xC2\x85" "b", "ab"},
        {"encoded C1 boundary kept", "\xC2\xA0", "\xC2\xA0"},
        {"euro in the Windows code page", "\x80", "\xE2\x82\xAC"},
        {"next line in the Windows code page", "\x85", "\n\r"},
        {"other control bytes dropped", std::string("\x00\x01\x09\x0A\x0B\x0D\x1F\x7F\x81\x9F", 10), "\t\n\r"},
        {"0xA0-0xBF as latin-1", "\xA0\xBF", "\xC2\xA0\xC2\xBF"},
        {"C0 and C1 never start a sequence", "\xC0\xC1", "\xC3\x80\xC3\x81"},
        {"two-byte lead at the end", "x\xC3", "x\xC3\x83"},
        {"two-byte lead before ASCII", "\xC3" "A", "\xC3\x83" "A"},
        {"valid three-byte sequence", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"three-byte lead cut short", "\xE2\x82", "\xC3\xA2"},  // 0x82 alone is a dropped C1 byte
        {"three-byte lead before ASCII", "\xE2" "AB", "\xC3\xA2" "AB"},
        {"valid four-byte sequence", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"four-byte lead cut short", "\xF0\xA0\xA0", "\xC3\xB0\xC2\xA0\xC2\xA0"},
        {"F5 and above never start a sequence", "\xF5\xFF", "\xC3\xB5\xC3\xBF"},
        {"overlong three-byte form passes", "\xE0\x80\x80", "\xE0\x80\x80"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeUTF8(c.in), c.want) << c.name;
}

// The input goes through the same repair first, so a stray E9 decodes as U+00E9 and does not fail.
TEST(UTF8ToWide, DecodesRepairedTextAndSplitsCodePointsAboveTheBasicPlane)
{
    struct Case {
        const char* name;
        std::string in;
        std::u16string want;
    };
    const Case cases[] = {
        {"ASCII", "Ab", u"Ab"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte to a pair", "\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xDE00}},
        {"latin-1 byte repaired first", "\xE9", u"\u00E9"},
        {"Windows euro repaired first", "\x80", u"\u20AC"},
        {"cut sequence at the end", "a\xE2\x82", u"a\u00E2"},
        {"empty", "", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTF8ToWide(c.in), c.want) << c.name;
}

TEST(WideToUTF8, EncodesEachUnitOnItsOwn)
{
    struct Case {
        std::u16string in;
        std::string want;
    };
    // The rows sit on both sides of each change of length: 7F and 80 for one to two bytes, 7FF and
    // 800 for two to three. U+0080 is encoded here, although the repair would drop it.
    const Case cases[] = {
        {u"A", "A"},
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {std::u16string{0xD83D, 0xDE00}, "\xED\xA0\xBD\xED\xB8\x80"},  // surrogates are not paired
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideToUTF8(c.in), c.want) << std::hex << (c.in.empty() ? 0 : int(c.in[0]));
}

// Every unit that the repair keeps survives the trip out to UTF-8 and back, surrogates included;
// the only losses are the control characters the repair drops on purpose.
TEST(WideToUTF8, RoundTripsEveryUnitTheRepairKeeps)
{
    // The counter is wider than 16 bits because a char16_t would wrap from FFFF to 0 and the loop
    // would never end.
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        // Unit 0x85 is encoded as C2 85, which the repair drops, so it comes back empty and not as
        // the line break that a lone 85 byte gives.
        const bool dropped = (unit < 0x20 && unit != 9 && unit != 10 && unit != 13) || (unit >= 0x7F && unit <= 0x9F);
        const std::u16string in(1, static_cast<char16_t>(unit));
        const std::u16string back = UTF8ToWide(WideToUTF8(in));
        if (dropped)
            EXPECT_TRUE(back.empty()) << std::hex << unit;
        else
            EXPECT_EQ(back, in) << std::hex << unit;
    }
}

}  // namespace
