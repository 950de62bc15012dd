// The font's text layout: the pen model (colour codes, spaces, kerning, newlines), measuring, the
// character index at a width, box wrapping and word wrapping, on a generated font.
#include "engine/renderer/HXFontLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/renderer/TextConversion.h"
#include "tests/support/engine/FontFile.h"

namespace {

using testsupport::FontFileContents;
using M = testsupport::SimpleTestFontMetrics;

constexpr float kW = M::kGlyphWidth;
constexpr float kSpace = M::kSpaceWidth;
constexpr float kLine = M::kLineHeight;
constexpr float kBottom = M::kGlyphTop + M::kGlyphHeight;

HXFontLayout LayoutOf(const FontFileContents& contents)
{
    const std::vector<uint8_t> bytes = testsupport::MakeFontFile(contents);
    HXFontFile tables;
    EXPECT_TRUE(tables.Read(bytes.data(), bytes.size(), "test"));
    HXFontLayout layout;
    layout.SetTables(tables);
    return layout;
}

class HXFontLayoutTest : public ::testing::Test {
protected:
    CL_Vec2<float> Measure(const std::string& text, float scale = 1) const
    {
        return m_layout.Measure(UTF8ToWide(text), scale);
    }

    HXFontLayout m_layout = LayoutOf(testsupport::SimpleTestFont());
};

TEST_F(HXFontLayoutTest, MeasuresTheWidestLineEndAndTheLowestGlyphBottom)
{
    struct Case {
        const char* text;
        CL_Vec2<float> want;
    };
    const Case cases[] = {
        {"", {0, 0}},
        {"ab", {2 * kW, kBottom}},
        {"ab\n", {2 * kW, kBottom}},
        {"\n\n", {0, 0}},
        {"   ", {3 * kSpace, 0}},
        {"a\nbbb", {3 * kW, kLine + kBottom}},
        {"aaa\nb", {3 * kW, kLine + kBottom}},
        {"a b", {2 * kW + kSpace, kBottom}},
        {"iW", {M::kNarrowWidth + M::kWideAdvance, kBottom}},
        // Kerning: the first pair like any later one; a space, a newline or a code without a
        // glyph between the two breaks it.
        {"AV", {2 * kW - 2, kBottom}},
        {"AVAV", {4 * kW - 2 - 2, kBottom}},
        {"A V", {2 * kW + kSpace, kBottom}},
        {"A\nV", {kW, kLine + kBottom}},
        {"A\tV", {2 * kW, kBottom}},
        // A colour code keeps the run, and the pair looked up is the code's selector and the glyph.
        {"A`rV", {2 * kW - 1, kBottom}},
        {"A``V", {2 * kW, kBottom}},
        // Colour codes take no room; a lone or unknown back-quote is an ordinary character.
        {"`ra``b", {2 * kW, kBottom}},
        {"a`", {kW, kBottom}},
        {"`x", {2 * kW, kBottom}},
        // Units beyond the glyph range draw nothing.
        {"a\xC4\x80" "b", {2 * kW, kBottom}},
    };
    for (const Case& c : cases) {
        const CL_Vec2<float> size = Measure(c.text);
        EXPECT_FLOAT_EQ(size.x, c.want.x) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(size.y, c.want.y) << "'" << c.text << "'";
    }
}

TEST_F(HXFontLayoutTest, ScalesEveryMetric)
{
    const CL_Vec2<float> size = Measure("AV \nb", 2.0f);
    EXPECT_FLOAT_EQ(size.x, 2 * (2 * kW - 2 + kSpace));
    EXPECT_FLOAT_EQ(size.y, 2 * (kLine + kBottom));
    EXPECT_FLOAT_EQ(m_layout.GetLineHeight(1.5f), 1.5f * kLine);
}

TEST(HXFontLayout, DrawsTheSpaceFromItsGlyphWhenTheRangeHoldsIt)
{
    FontFileContents contents = testsupport::SimpleTestFont();
    HXFontGlyph space;
    space.width = 7;
    contents.glyphs.insert(contents.glyphs.begin(), space);
    contents.firstCode = ' ';
    const HXFontLayout layout = LayoutOf(contents);
    ASSERT_TRUE(layout.IsSpaceAGlyph());
    EXPECT_FALSE(LayoutOf(testsupport::SimpleTestFont()).IsSpaceAGlyph());

    // The space advances by its glyph and keeps the kerning run: " V" is kerned by -3.
    const CL_Vec2<float> size = layout.Measure(u"A V", 1.0f);
    EXPECT_FLOAT_EQ(size.x, kW + 7 - 3 + kW);
}

TEST_F(HXFontLayoutTest, ColourCodesPushPopAndNeverRemoveTheFirstState)
{
    const HXFontColorState base = {0x11111100u, '0'};
    struct Case {
        const char* text;
        std::vector<char> stackCodes;  // front first
    };
    const Case cases[] = {
        {"`rab", {'r', '0'}},
        {"`rab``c", {'0'}},
        {"``", {'0'}},
        {"`r`g", {'g', 'r', '0'}},
        {"`r`g``", {'r', '0'}},
        {"`x", {'0'}},
        {"`", {'0'}},
    };
    for (const Case& c : cases) {
        HXFontStateStack stack = {base};
        m_layout.Walk(std::string_view(c.text), 0.0f, 0.0f, 1.0f, stack,
                      [](const HXFontGlyph&, uint32_t, const CL_Rect<float>&, const HXFontStateStack&) {});
        std::vector<char> codes;
        for (const HXFontColorState& state : stack)
            codes.push_back(state.code);
        EXPECT_EQ(codes, c.stackCodes) << c.text;
    }
}

TEST(HXFontLayout, MatchesStateCodesFrom128OnlyInByteText)
{
    FontFileContents contents = testsupport::SimpleTestFont();
    contents.colorStates = {{0x0000FF00u, static_cast<char>(0xE9)}};
    const HXFontLayout layout = LayoutOf(contents);

    HXFontStateStack bytes;
    EXPECT_EQ(layout.ConsumeColorCode(std::string_view("`\xE9"), 0, bytes), 2u);
    HXFontStateStack units;
    EXPECT_EQ(layout.ConsumeColorCode(std::u16string_view(u"`\u00E9"), 0, units), 0u);
    EXPECT_TRUE(units.empty());
}

TEST_F(HXFontLayoutTest, CharIndexAtWidthCountsTheBytesThatStayBelowTheWidth)
{
    struct Case {
        const char* text;
        float width;
        size_t want;
    };
    const Case cases[] = {
        {"", 10, 0},
        {"abc", 0, 0},
        {"abc", 15, 1},
        {"abc", 16, 1},
        {"abc", 17, 2},
        {"abc", 24, 2},
        {"abc", 25, 3},
        // A colour code is one step that takes no width.
        {"a`rbc", 12, 3},
        {"a`rbc", 25, 5},
        // A newline is an ordinary character without a glyph.
        {"a\nb", 17, 3},
        // A space does not break kerning here: " V" is kerned by -3, so "A V" is 18 wide.
        {"A V", 19, 3},
        {"A V", 18, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_layout.GetCharIndexAtWidth(c.width, c.text, 1.0f), c.want) << "'" << c.text << "' " << c.width;
}

TEST_F(HXFontLayoutTest, WrapTextToBoxBreaksAtTheWidthAndStopsAtTheHeight)
{
    struct Case {
        const char* name;
        const char* text;
        CL_Vec2<float> box;
        const char* out;
        size_t copied;
        int newLines;
    };
    const Case cases[] = {
        {"fits", "ab", {100, 100}, "ab", 2, 0},
        {"width reached", "abcd", {20, 100}, "ab\ncd", 4, 1},
        {"width reached exactly", "abcd", {16, 100}, "a\nb\nc\nd", 4, 3},
        {"height passed by a wrap", "abcd", {20, 20}, "ab", 2, 1},
        {"height passed by a newline", "a\nb", {100, 20}, "a", 1, 1},
        {"newline that fits", "a\nb", {100, 32}, "a\nb", 3, 1},
        {"box lower than a line", "ab", {100, 15}, "", 0, 0},
        {"colour codes copied whole", "a`rbc``d", {100, 100}, "a`rbc``d", 8, 0},
        {"colour code stays on its line", "ab`rc", {16, 100}, "a\nb`r\nc", 5, 2},
        {"no width", "ab", {0, 100}, "\na\nb", 2, 2},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        int lines = 1;
        EXPECT_EQ(m_layout.WrapTextToBox(&out, c.box, c.text, &lines, 1.0f), c.copied) << c.name;
        EXPECT_EQ(out, std::string("x") + c.out) << c.name;
        EXPECT_EQ(lines, 1 + c.newLines) << c.name;
    }
}

// Word wrapping as MeasureTextAndAddByLinesIntoDeque repeats it: lines, and the widest width.
struct Wrapped {
    std::vector<std::string> lines;
    float widest = 0;
};

Wrapped WrapWords(const HXFontLayout& layout, const std::string& text, float width)
{
    const std::u16string units = UTF8ToWide(text);
    Wrapped wrapped;
    size_t cursor = 0;
    while (cursor < units.size()) {
        const size_t before = cursor;
        wrapped.lines.push_back(
            WideToUTF8(layout.GetNextWrappedLine({width, 100}, units, &cursor, 1.0f, &wrapped.widest)));
        if (cursor <= before) {
            ADD_FAILURE() << "no progress wrapping '" << text << "' to " << width;
            break;
        }
    }
    return wrapped;
}

TEST_F(HXFontLayoutTest, WordWrapBreaksAtSpacesThenBetweenCharacters)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* text;
        float width;
        Lines lines;
        float widest;
    };
    const Case cases[] = {
        {"two words fit", "aa bb cc", 40, {"aa bb", "cc"}, 2 * kW + kSpace + 2 * kW},
        // The widest measured prefix can include the space at the break.
        {"width counts the break's space", "aa bb c", 45, {"aa bb", "c"}, 4 * kW + 2 * kSpace},
        {"long word", "abcdef", 20, {"ab", "cd", "ef"}, 2 * kW},
        {"empty middle line", "a\n\nb", 100, {"a", "", "b"}, kW},
        {"final newline", "abc\n", 100, {"abc"}, 3 * kW},
        {"leading newline", "\nab", 100, {"", "ab"}, 2 * kW},
        {"space at a line's start is no break", " abcd", 20, {" a", "bc", "d"}, 2 * kW},
        // A colour code stays with the character it precedes.
        {"code at the end of a line", "ab`rcd", 20, {"ab`r", "cd"}, 2 * kW},
        {"code moves with its character", "abc`rd", 20, {"ab", "c`rd"}, 2 * kW},
        // Narrower than one character: one character per line, and the wrap ends.
        {"narrower than a character", "abc", 3, {"a", "b", "c"}, 0},
        {"negative width", "ab", -1, {"a", "b"}, 0},
    };
    for (const Case& c : cases) {
        const Wrapped wrapped = WrapWords(m_layout, c.text, c.width);
        EXPECT_EQ(wrapped.lines, c.lines) << c.name;
        EXPECT_FLOAT_EQ(wrapped.widest, c.widest) << c.name;
    }
}

// The wrapper as the pen model defines it: every prefix of a line measured whole, the line cut at
// its last space, else before its last group, once a prefix is wider than the box.
Wrapped WrapByMeasuringPrefixes(const HXFontLayout& layout, const std::string& text, float width)
{
    const std::u16string units = UTF8ToWide(text);
    Wrapped wrapped;
    size_t cursor = 0;
    while (cursor < units.size()) {
        if (units[cursor] == u'\n') {
            ++cursor;
            wrapped.lines.emplace_back();
            continue;
        }
        const size_t start = cursor;
        std::u16string line;
        size_t group = 0;
        size_t space = 0;
        while (cursor < units.size()) {
            const char16_t unit = units[cursor++];
            if (unit == u'\n')
                break;
            line.push_back(unit);
            if (cursor < units.size() && units[cursor] == u'`') {
                line.push_back(units[cursor++]);
                continue;
            }
            const float measured = layout.Measure(line, 1.0f).x;
            if (measured > width) {
                if (space > 0) {
                    line.resize(space);
                    cursor = start + space + 1;
                } else if (group > 0) {
                    line.resize(group);
                    cursor = start + group;
                }
                break;
            }
            wrapped.widest = std::max(wrapped.widest, measured);
            if (cursor < units.size() && units[cursor] == u' ')
                space = line.size();
            group = line.size();
        }
        wrapped.lines.push_back(WideToUTF8(line));
    }
    return wrapped;
}

// The wrapper, which measures each unit once, gives the lines and the widest width that measuring
// every prefix whole gives: on texts of characters, spaces, kerned pairs, colour codes, lone and
// doubled back-quotes, and newlines, in boxes of many widths.
TEST_F(HXFontLayoutTest, WordWrapGivesWhatMeasuringEveryPrefixGives)
{
    const char pieces[] = {'a', 'W', 'A', 'V', 'r', ' ', '`', 'i', 'g', 'x', '\n'};
    uint32_t seed = 7;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        seed = seed * 1103515245u + 12345u;
        const size_t length = 1 + (seed >> 16) % 40;
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text.push_back(pieces[(seed >> 16) % sizeof(pieces)]);
        }
        const float width = static_cast<float>(5 + round % 60);
        const Wrapped wrapped = WrapWords(m_layout, text, width);
        const Wrapped expected = WrapByMeasuringPrefixes(m_layout, text, width);
        EXPECT_EQ(wrapped.lines, expected.lines) << "'" << text << "' in " << width;
        EXPECT_FLOAT_EQ(wrapped.widest, expected.widest) << "'" << text << "' in " << width;
    }
}

// A line of twice the length costs twice the measuring, not four times.
TEST_F(HXFontLayoutTest, WordWrapMeasuresEachUnitOnce)
{
    const auto unitsMeasured = [&](size_t length) {
        const size_t before = m_layout.GetMeasuredUnitCount();
        WrapWords(m_layout, std::string(length, 'a'), 1e9f);
        return m_layout.GetMeasuredUnitCount() - before;
    };
    EXPECT_EQ(unitsMeasured(1000), 1000u);
    EXPECT_EQ(unitsMeasured(2000), 2000u);
}

}  // namespace
