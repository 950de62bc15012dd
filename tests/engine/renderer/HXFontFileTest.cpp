// Reading the font file's tables, and refusing files whose tables do not fit their data.
#include "engine/renderer/HXFontFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/HeadlessTest.h"

namespace {

using testsupport::FontFileContents;
using testsupport::MakeFontFile;

// Builds font files in memory from a description, parses them and compares the resulting tables,
// the texture offset and the logged errors. ThreeGlyphFont supplies the well-formed sample; the
// refusal cases truncate its bytes or override its counts so that the declared tables outgrow the
// data. A failed read must also leave the earlier successful result in place, so those cases first
// load the good file into the same object. LastLogLine picks the newest message out of the
// fixture's accumulated debug output.
class HXFontFileTest : public testsupport::HeadlessTest {
protected:
    std::string LastLogLine()
    {
        std::string text = m_system.DebugOutput().Text();
        // Drop the final newline first, or the search below would stop at it and return an empty
        // line.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // With a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is
        // returned.
        return text.substr(text.rfind('\n') + 1);
    }
};

FontFileContents ThreeGlyphFont()
{
    FontFileContents contents;
    contents.lineHeight = 20;
    contents.firstCode = 'a';
    // The end code is exclusive: 'a' to 'a' + 3 covers 'a', 'b' and 'c', matching the three glyphs
    // below.
    contents.endCode = 'a' + 3;
    contents.spaceWidth = 7;
    contents.glyphs = {{1, 2, 3, 4, 5, 6, 0}, {10, 20, 30, 40, -5, -6, 33}, {-1, -2, -3, -4, 0, 0, -7}};
    // Four records but three distinct pairs, since 'a','b' appears twice; 200 does not fit a
    // signed byte, and -1 tests a negative first code.
    contents.kerning = {{'a', 'b', -2}, {'b', 'c', 200}, {'a', 'b', 3}, {-1, 'a', 1}};
    contents.colorStates = {{0xFF0000FFu, 'r'}, {0x00FF00FFu, 'g'}, {0x0000FFFFu, 'r'}};
    contents.texture = {'H', 'X', 'T', 'X', 'T', 'R', 1, 2, 3};
    return contents;
}

TEST_F(HXFontFileTest, ReadsEveryTableAndFindsTheTexture)
{
    const std::vector<uint8_t> bytes = MakeFontFile(ThreeGlyphFont());
    HXFontFile file;
    ASSERT_TRUE(file.Read(bytes.data(), bytes.size(), "f.hxfont"));

    EXPECT_EQ(file.lineHeight, 20);
    EXPECT_EQ(file.firstCode, 'a');
    EXPECT_EQ(file.endCode, 'a' + 3);
    EXPECT_EQ(file.spaceWidth, 7);
    ASSERT_EQ(file.glyphs.size(), 3u);
    const HXFontGlyph& second = file.glyphs[1];
    EXPECT_EQ((std::vector<int>{second.x, second.y, second.width, second.height, second.xOffset, second.yOffset,
                                second.advance}),
              (std::vector<int>{10, 20, 30, 40, -5, -6, 33}));
    EXPECT_EQ(file.glyphs[0].GetAdvance(), 3);  // no advance: the width
    EXPECT_EQ(file.glyphs[2].GetAdvance(), -7);

    // A later record for the same pair wins; only the amount's low byte counts, signed.
    EXPECT_EQ(file.kerning.size(), 3u);
    EXPECT_EQ(file.kerning.at(HXFontFile::KerningKey('a', 'b')), 3);
    // 200 is 0xC8, which as a signed byte is 200 - 256 = -56.
    EXPECT_EQ(file.kerning.at(HXFontFile::KerningKey('b', 'c')), -56);
    // The key is first * 256 + second, so the pair -1,'a' gives -256 + 97 = -159, stored as its
    // unsigned 32-bit equivalent.
    EXPECT_EQ(file.kerning.count(static_cast<uint32_t>(-256 + 'a')), 1u);

    EXPECT_EQ(file.colorStates, (std::vector<HXFontColorState>{{0xFF0000FFu, 'r'}, {0x00FF00FFu, 'g'},
                                                                {0x0000FFFFu, 'r'}}));
    // A 152-byte header, then 32 bytes per glyph, 6 per kerning record and 8 per colour state: 152
    // + 96 + 24 + 24 = 296.
    EXPECT_EQ(file.textureOffset, 152u + 3 * 32 + 4 * 6 + 3 * 8);
    EXPECT_EQ(bytes.size() - file.textureOffset, 9u);
    EXPECT_EQ(bytes[file.textureOffset], 'H');
}

TEST_F(HXFontFileTest, EmptyOrNegativeCountsGiveNoRecordsAndOneWhiteState)
{
    struct Case {
        const char* name;
        int16_t first;
        int16_t end;
        int16_t kerningCount;
        int16_t stateCount;
    };
    const Case cases[] = {
        {"no glyphs", 32, 32, 0, 0},
        {"end below first", 100, 20, 0, 0},
        {"negative counts", 32, 32, -5, -1},
    };
    for (const Case& c : cases) {
        FontFileContents contents;
        contents.firstCode = c.first;
        contents.endCode = c.end;
        contents.kerningCountOverride = c.kerningCount;
        contents.colorStateCountOverride = c.stateCount;
        const std::vector<uint8_t> bytes = MakeFontFile(contents);
        HXFontFile file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size(), "f")) << c.name;
        EXPECT_TRUE(file.glyphs.empty()) << c.name;
        EXPECT_TRUE(file.kerning.empty()) << c.name;
        // Without stored states the reader supplies one of its own, so the list is never empty
        // after these reads.
        EXPECT_EQ(file.colorStates, (std::vector<HXFontColorState>{{0xFFFFFF00u, '0'}})) << c.name;
        EXPECT_EQ(file.textureOffset, 152u) << c.name;
    }
}

TEST_F(HXFontFileTest, RefusesFilesWhoseTablesDoNotFitAndKeepsWhatItHad)
{
    const std::vector<uint8_t> good = MakeFontFile(ThreeGlyphFont());
    const size_t tablesEnd = 152 + 3 * 32 + 4 * 6 + 3 * 8;

    FontFileContents manyStates = ThreeGlyphFont();
    manyStates.texture.clear();
    // One state beyond the three present asks for 8 more bytes, 304 against 296; the texture is
    // cleared so that its bytes cannot fill the gap.
    manyStates.colorStateCountOverride = 4;
    FontFileContents manyKerning = ThreeGlyphFont();
    manyKerning.texture.clear();
    manyKerning.kerningCountOverride = 32767;
    FontFileContents manyGlyphs;
    // The widest 16-bit range: 32767 - (-32768) = 65535 glyphs, a count that no longer fits in
    // int16_t.
    manyGlyphs.firstCode = -32768;
    manyGlyphs.endCode = 32767;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string logLine;
    };
    const Case cases[] = {
        {"empty", {}, "ERROR: x fileName doesn't appear to be a valid font file"},
        {"wrong magic", std::vector<uint8_t>(200, 'H'), "ERROR: x fileName doesn't appear to be a valid font file"},
        {"magic only", {'H', 'X', 'F', 'O', 'N', 'T'}, "ERROR: Font x is damaged: its header is cut short"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 151),
         "ERROR: Font x is damaged: its header is cut short"},
        {"tables cut short", std::vector<uint8_t>(good.begin(), good.begin() + tablesEnd - 1),
         "ERROR: Font x is damaged: its tables need 296 bytes but the file has 295"},
        {"one state too many", MakeFontFile(manyStates),
         "ERROR: Font x is damaged: its tables need 304 bytes but the file has 296"},
        {"kerning count past the end", MakeFontFile(manyKerning), ""},
        {"glyph range past the end", MakeFontFile(manyGlyphs), ""},
    };
    for (const Case& c : cases) {
        HXFontFile file;
        ASSERT_TRUE(file.Read(good.data(), good.size(), "good"));

        EXPECT_FALSE(file.Read(c.bytes.data(), c.bytes.size(), "x")) << c.name;

        // An empty logLine means that only the start of the message is checked, not the byte
        // counts in it.
        if (!c.logLine.empty())
            EXPECT_EQ(LastLogLine(), c.logLine) << c.name;
        else
            EXPECT_EQ(LastLogLine().rfind("ERROR: Font x is damaged", 0), 0u) << c.name << ": " << LastLogLine();
        EXPECT_EQ(file.glyphs.size(), 3u) << c.name;
        EXPECT_EQ(file.colorStates.size(), 3u) << c.name;
        EXPECT_EQ(file.textureOffset, tablesEnd) << c.name;
    }
}

TEST_F(HXFontFileTest, AcceptsTablesThatEndExactlyAtTheEndOfTheData)
{
    // The boundary opposite to the file cut one byte short: the tables use up all the data, and
    // the texture offset equals the file size.
    FontFileContents contents = ThreeGlyphFont();
    contents.texture.clear();
    const std::vector<uint8_t> bytes = MakeFontFile(contents);
    HXFontFile file;
    ASSERT_TRUE(file.Read(bytes.data(), bytes.size(), "f"));
    EXPECT_EQ(file.textureOffset, bytes.size());
}

}  // namespace
