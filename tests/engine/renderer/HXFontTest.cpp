// The bitmap font on the running renderer: loading (and refusing) font files, drawing glyphs with
// colour codes into the picture, the texture's recovery after the device went away, and the
// wrapping operations that draw.
#include "engine/renderer/HXFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/RenderTest.h"

namespace {

using platform::render::Pixel;
using testsupport::FontFileContents;
using M = testsupport::SimpleTestFontMetrics;

constexpr uint32_t kFontRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t kBlue = MakeColor(0, 0, 255, 255);
constexpr Pixel kBlackPixel = {0, 0, 0, 255};
constexpr Pixel kFontRedPixel = {255, 0, 0, 255};
constexpr Pixel kFontGreenPixel = {0, 255, 0, 255};
constexpr Pixel kBluePixel = {0, 0, 255, 255};

class HXFontTest : public testsupport::RenderTest {
protected:
    HXFontTest() : RenderTest(160, 64) {}

    void WriteFont(const std::string& name, const FontFileContents& contents)
    {
        WriteProgramFile(name, testsupport::MakeFontFile(contents));
    }
    void LoadTestFont()
    {
        WriteFont("interface/test.hxfont", testsupport::TexturedSimpleTestFont());
        ASSERT_TRUE(m_font.Load("interface/test.hxfont"));
    }

    // Draws into a black picture through the global batcher and flushes it.
    void DrawUnicode(float x, float y, const std::string& text, uint32_t color, float scale = 1.0f)
    {
        FillBackground(MakeColor(0, 0, 0, 255));
        m_font.DrawScaledUnicode(x, y, text, scale, color);
        g_globalBatcher.Flush();
    }

    // The smallest rectangle (x0, y0, x1, y1 exclusive) holding every pixel that is not black.
    CL_Rect<int> DrawnBounds() const
    {
        CL_Rect<int> bounds(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        for (int32_t y = 0; y < int32_t(m_height); ++y) {
            for (int32_t x = 0; x < int32_t(m_width); ++x) {
                if (At(x, y) == kBlackPixel)
                    continue;
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                          std::max(bounds.bottom, y + 1)};
            }
        }
        return bounds;
    }

    HXFont m_font;
};

TEST_F(HXFontTest, LoadsTheTablesAndTheGlyphTexture)
{
    LoadTestFont();
    EXPECT_TRUE(m_font.IsLoaded());
    EXPECT_EQ(m_font.GetFileName(), "interface/test.hxfont");
    EXPECT_TRUE(m_font.GetSurface().IsLoaded());
    EXPECT_EQ(m_font.GetSurface().GetTextureType(), Surface::kTextureTypeClamp);
    EXPECT_EQ(m_font.GetSurface().GetWidth(), 256);
    EXPECT_FLOAT_EQ(m_font.GetLineHeight(2.0f), 2.0f * M::kLineHeight);
    EXPECT_FLOAT_EQ(m_font.GetKerning('A', 'V'), -2.0f);
    EXPECT_FLOAT_EQ(m_font.GetKerning('V', 'A'), 0.0f);
}

TEST_F(HXFontTest, RefusesMissingForeignAndDamagedFiles)
{
    FontFileContents damaged = testsupport::TexturedSimpleTestFont();
    damaged.texture.clear();
    damaged.colorStateCountOverride = 100;
    FontFileContents badTexture = testsupport::TexturedSimpleTestFont();
    badTexture.texture = {'H', 'X', 'T', 'X', 'T', 'R', 0, 0};
    WriteProgramFile("foreign.hxfont", std::vector<uint8_t>(300, 'x'));
    WriteFont("damaged.hxfont", damaged);
    WriteFont("badtexture.hxfont", badTexture);

    struct Case {
        const char* name;
        const char* logLine;
        bool tablesKept;
    };
    const Case cases[] = {
        {"missing.hxfont", "Unable to load font missing.hxfont", false},
        {"foreign.hxfont", "ERROR: foreign.hxfont fileName doesn't appear to be a valid font file", false},
        {"damaged.hxfont", "ERROR: Font damaged.hxfont is damaged", false},
        {"badtexture.hxfont", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HXFont font;
        EXPECT_FALSE(font.Load(c.name));
        EXPECT_TRUE(Logged(c.logLine));
        EXPECT_EQ(font.IsLoaded(), c.tablesKept);
        EXPECT_FALSE(font.GetSurface().IsLoaded());

        // Drawing a font that failed draws nothing and never reads past anything.
        Kit().ClearDrawLog();
        font.DrawScaledUnicode(0, 0, "abc");
        font.DrawScaled(0, 0, "abc");
        g_globalBatcher.Flush();
        EXPECT_TRUE(Draws().empty());
    }
}

TEST_F(HXFontTest, LoadingAgainReplacesEverything)
{
    HXFont font;
    WriteFont("interface/test.hxfont", testsupport::TexturedSimpleTestFont());
    ASSERT_TRUE(font.Load("interface/test.hxfont"));
    EXPECT_FALSE(font.Load("missing.hxfont"));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_FLOAT_EQ(font.GetKerning('A', 'V'), 0.0f);
    EXPECT_TRUE(font.Load("interface/test.hxfont"));
    EXPECT_TRUE(font.IsLoaded());
}

TEST_F(HXFontTest, DrawsEachGlyphOverItsPlaceInTheColour)
{
    LoadTestFont();
    DrawUnicode(10, 20, "ab", kFontRed);
    // 'a' covers (10, 22)-(18, 32), 'b' follows at x 18.
    EXPECT_EQ(At(10, 22), kFontRedPixel);
    EXPECT_EQ(At(17, 31), kFontRedPixel);
    EXPECT_EQ(At(25, 31), kFontRedPixel);
    EXPECT_EQ(At(9, 25), kBlackPixel);
    EXPECT_EQ(At(26, 25), kBlackPixel);
    EXPECT_EQ(At(12, 21), kBlackPixel);
    EXPECT_EQ(At(12, 32), kBlackPixel);
}

// Whatever the text, every pixel drawn lies inside the box MeasureText reports at the pen position,
// and the lowest glyph reaches the box's bottom.
TEST_F(HXFontTest, TextDrawsInsideTheBoxMeasureTextReports)
{
    LoadTestFont();
    struct Case {
        const char* text;
        float scale;
        bool lastGlyphFillsItsAdvance;
    };
    const Case cases[] = {
        {"ab", 1, true},
        {"AVAV", 1, true},
        {"a b\nWi", 1, true},
        {"iW", 1, false},  // 'W' advances 12 but is 8 wide
        {"`rab``c\nxyz", 1, true},
        {"x\n\ny  ", 1, false},
        {"Hello, World!", 1, true},
        {"ab\ncd", 2, true},
        {"a\xC4\x80" "b", 1, true},
    };
    const float x = 3;
    const float y = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CL_Vec2<float> size = m_font.MeasureText(c.text, c.scale);
        DrawUnicode(x, y, c.text, kColorWhite, c.scale);
        const CL_Rect<int> drawn = DrawnBounds();
        ASSERT_LT(drawn.left, drawn.right) << "nothing drawn";
        EXPECT_GE(drawn.left, int(x));
        EXPECT_GE(drawn.top, int(y));
        EXPECT_LE(drawn.right, int(x + size.x));
        EXPECT_EQ(drawn.bottom, int(y + size.y));
        if (c.lastGlyphFillsItsAdvance) {
            EXPECT_EQ(drawn.right, int(x + size.x));
        }
    }
}

TEST_F(HXFontTest, ColourCodesChangeTheColourOfUnicodeText)
{
    LoadTestFont();
    // "`gab``c": a and b in state g's green, c in the colour before it.
    DrawUnicode(0, 0, "`gab``c", kBlue);
    EXPECT_EQ(At(1, 3), kFontGreenPixel);
    EXPECT_EQ(At(9, 3), kFontGreenPixel);
    EXPECT_EQ(At(17, 3), kBluePixel);

    // Two back-quotes on a stack of one state change nothing.
    DrawUnicode(0, 0, "``a", kBlue);
    EXPECT_EQ(At(1, 3), kBluePixel);

    // A trailing back-quote draws nothing; an unknown code draws the back-quote and the letter.
    DrawUnicode(0, 0, "a`", kBlue);
    EXPECT_EQ(At(9, 3), kBlackPixel);
    DrawUnicode(0, 0, "`xa", kBlue);
    EXPECT_EQ(At(1, 3), kBluePixel);
    EXPECT_EQ(At(9, 3), kBluePixel);
    EXPECT_EQ(At(17, 3), kBluePixel);

    // A white colour word asks for the font's first state (red here); its alpha still counts.
    DrawUnicode(0, 0, "a", kColorWhite);
    EXPECT_EQ(At(1, 3), kFontRedPixel);
}

TEST_F(HXFontTest, ByteTextIsDrawnInTheArgumentColourButLeavesTheStateOnTheCallersStack)
{
    LoadTestFont();
    RenderBatcher batcher;
    HXFontStateStack stack;
    m_font.DrawScaled(0, 0, "`gab", 1.0f, kBlue, &stack, &batcher);

    const std::vector<BatchVertex>& vertices = batcher.GetVertices();
    ASSERT_EQ(vertices.size(), 12u);
    for (const BatchVertex& v : vertices)
        EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{0, 0, 255, 255}));
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.front().code, 'g');
    EXPECT_EQ(stack.back(), (HXFontColorState{kBlue, '0'}));

    // The stack carries the colour into the next call.
    batcher.Discard();
    m_font.DrawScaledUnicode(0, 0, "c", 1.0f, kBlue, &stack, &batcher);
    EXPECT_EQ(batcher.GetVertices()[0].g, 255);
}

TEST_F(HXFontTest, GlyphQuadsTakeTheirSourceFromTheGlyphTable)
{
    LoadTestFont();
    RenderBatcher batcher;
    m_font.DrawScaledUnicode(5, 6, "AV", 2.0f, kFontRed, nullptr, &batcher);
    const std::vector<BatchVertex>& vertices = batcher.GetVertices();
    ASSERT_EQ(vertices.size(), 12u);
    // 'A' at the pen, 2 pixels down; 'V' one advance on, kerned by -2, both scaled by 2.
    EXPECT_FLOAT_EQ(vertices[0].x, 5);
    EXPECT_FLOAT_EQ(vertices[0].y, 6 + 2 * M::kGlyphTop);
    EXPECT_FLOAT_EQ(vertices[2].x, 5 + 2 * M::kGlyphWidth);
    EXPECT_FLOAT_EQ(vertices[2].y, 6 + 2 * (M::kGlyphTop + M::kGlyphHeight));
    EXPECT_FLOAT_EQ(vertices[6].x, 5 + 2 * (M::kGlyphWidth - 2));
    // 'A' is glyph 32: cell (0, 2) of the 256 x 128 texture.
    EXPECT_FLOAT_EQ(vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(vertices[0].v, 1.0f - 32.0f / 128.0f);
    EXPECT_FLOAT_EQ(vertices[2].u, 8.0f / 256.0f);
    EXPECT_FLOAT_EQ(vertices[2].v, 1.0f - 42.0f / 128.0f);
}

TEST_F(HXFontTest, UnitsBeyondTheByteRangeKeepTheTextureColourWithTheCallersAlpha)
{
    // Glyphs for 250 to 261: both sides of 256.
    FontFileContents contents = testsupport::TexturedSimpleTestFont();
    contents.firstCode = 250;
    contents.endCode = 262;
    contents.glyphs.resize(12);
    WriteFont("wide.hxfont", contents);
    ASSERT_TRUE(m_font.Load("wide.hxfont"));

    RenderBatcher batcher;
    const uint32_t halfRed = MakeColor(255, 0, 0, 128);
    // U+00FA (250), U+0100 (256), U+0106 (262, past the end: nothing), U+0101.
    m_font.DrawScaledUnicode(0, 0, "\xC3\xBA\xC4\x80\xC4\x86\xC4\x81", 1.0f, halfRed, nullptr, &batcher);
    const std::vector<BatchVertex>& vertices = batcher.GetVertices();
    ASSERT_EQ(vertices.size(), 18u);
    // The surface blends premultiplied, so the batcher scales the colour by the alpha.
    EXPECT_EQ((std::vector<int>{vertices[0].r, vertices[0].g, vertices[0].b, vertices[0].a}),
              (std::vector<int>{128, 0, 0, 128}));
    EXPECT_EQ((std::vector<int>{vertices[6].r, vertices[6].g, vertices[6].b, vertices[6].a}),
              (std::vector<int>{128, 128, 128, 128}));
    // The unit past the end broke the kerning run and drew nothing; the next glyph follows at once.
    EXPECT_FLOAT_EQ(vertices[12].x, 2.0f * M::kGlyphWidth);
}

TEST_F(HXFontTest, AlignedDrawingPlacesTheMeasuredBoxByItsAlignmentPoint)
{
    LoadTestFont();
    struct Case {
        uint32_t alignment;
        float left;
        float top;
    };
    // "ab" measures 16 x 12.
    const Case cases[] = {
        {kAlignTopLeft, 50, 30}, {kAlignCenter, 42, 24}, {kAlignBottomRight, 34, 18}, {99, 50, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        RenderBatcher batcher;
        m_font.DrawAlignedUnicode(50, 30, "ab", c.alignment, 1.0f, kFontRed, nullptr, &batcher);
        ASSERT_EQ(batcher.GetVertices().size(), 12u);
        EXPECT_FLOAT_EQ(batcher.GetVertices()[0].x, c.left);
        EXPECT_FLOAT_EQ(batcher.GetVertices()[0].y, c.top + M::kGlyphTop);
        batcher.Discard();
        m_font.DrawAligned(50, 30, "ab", c.alignment, 1.0f, kFontRed, nullptr, &batcher);
        EXPECT_FLOAT_EQ(batcher.GetVertices()[0].x, c.left);
    }
}

TEST_F(HXFontTest, ApplyColorCodesStartsAStackAsUnicodeDrawingDoes)
{
    LoadTestFont();
    HXFontStateStack fromWhite;
    m_font.ApplyColorCodes("", kColorWhite, &fromWhite);
    EXPECT_EQ(fromWhite, (HXFontStateStack{{0x0000FF00u, 'r'}}));

    HXFontStateStack fromBlue;
    m_font.ApplyColorCodes("x`gy`r``", MakeColor(0, 0, 255, 77), &fromBlue);
    EXPECT_EQ(fromBlue, (HXFontStateStack{{0x00FF0000u, 'g'}, {MakeColor(0, 0, 255, 0), '0'}}));
}

TEST_F(HXFontTest, TheTextureComesBackAfterTheDeviceWentAway)
{
    LoadTestFont();
    m_releaseSurfaces();
    ASSERT_FALSE(m_font.GetSurface().IsLoaded());

    // Measuring needs the texture and does not bring it back.
    EXPECT_EQ(m_font.MeasureText("ab"), (CL_Vec2<float>{}));
    EXPECT_TRUE(Logged("Error: Font not loaded!"));

    // The reload signal reads the texture from the font file again...
    m_reloadSurfaces();
    EXPECT_TRUE(m_font.GetSurface().IsLoaded());
    EXPECT_EQ(m_font.MeasureText("ab"), (CL_Vec2<float>{16, 12}));

    // ...and so does the next draw.
    m_releaseSurfaces();
    DrawUnicode(0, 0, "a", kFontRed);
    EXPECT_TRUE(m_font.GetSurface().IsLoaded());
    EXPECT_EQ(At(1, 3), kFontRedPixel);
}

TEST_F(HXFontTest, ADamagedFontFileIsNotReadAgainOnEveryDraw)
{
    LoadTestFont();
    m_releaseSurfaces();
    WriteProgramFile("interface/test.hxfont", {'j', 'u', 'n', 'k'});

    const size_t before = LogLineCount();
    DrawUnicode(0, 0, "a", kFontRed);
    const size_t afterFirstDraw = LogLineCount();
    EXPECT_GT(afterFirstDraw, before);
    DrawUnicode(0, 0, "a", kFontRed);
    DrawUnicode(0, 0, "a", kFontRed);
    EXPECT_EQ(LogLineCount(), afterFirstDraw);
    EXPECT_EQ(At(1, 3), kBlackPixel);

    // A new device tries again, and a repaired file is read.
    WriteFont("interface/test.hxfont", testsupport::TexturedSimpleTestFont());
    m_reloadSurfaces();
    EXPECT_TRUE(m_font.GetSurface().IsLoaded());
}

TEST_F(HXFontTest, WordWrappingFillsTheQueueAndTheBlockSize)
{
    LoadTestFont();
    std::deque<std::string> lines;
    CL_Vec2<float> size(-1, -1);
    m_font.MeasureTextAndAddByLinesIntoDeque({40, 0}, "aa bb cc\n\xC3\xA9", &lines, 1.0f, &size);
    EXPECT_EQ(lines, (std::deque<std::string>{"aa bb", "cc", "\xC3\xA9"}));
    EXPECT_EQ(size, (CL_Vec2<float>{37, 3 * M::kLineHeight}));

    // Without a queue only the size is made.
    m_font.MeasureTextAndAddByLinesIntoDeque({40, 0}, "aa bb cc", nullptr, 2.0f, &size);
    EXPECT_EQ(size, (CL_Vec2<float>{32, 3 * 2 * M::kLineHeight}));

    lines.clear();
    m_font.MeasureTextAndAddByLinesIntoDeque({0, 100}, "aa bb", &lines, 1.0f, &size);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(size, (CL_Vec2<float>{}));
    EXPECT_TRUE(Logged("ERROR: MeasureTextAndAddByLinesIntoDeque: Can't word wrap with boundsX being 0!"));

    // The step it repeats, on 16-bit text: U+00E9 has no glyph and takes no room.
    std::string line;
    size_t cursor = 0;
    float widest = 0;
    m_font.GetNextWrappedLine(&line, {20, 0}, u"ab\u00E9cd", &cursor, 1.0f, &widest);
    EXPECT_EQ(line, "ab\xC3\xA9");
    EXPECT_EQ(cursor, 3u);
    EXPECT_FLOAT_EQ(widest, 16);
}

TEST_F(HXFontTest, DrawWrappedTextMeasureOnlyDrawsNothingAndKeepsTheRectangle)
{
    LoadTestFont();
    CL_Rect<int> rect(10, 5, 50, 60);
    CL_Vec2<float> size;
    m_font.DrawWrappedText(&size, &rect, "aa bb cc", true, true, kFontRed, 1.0f, true, kBlue);
    g_globalBatcher.Flush();
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(rect, (CL_Rect<int>(10, 5, 50, 60)));
    EXPECT_EQ(size, (CL_Vec2<float>{37, 2 * M::kLineHeight}));
}

TEST_F(HXFontTest, DrawWrappedTextCentresLinesAndMovesTheRectangleBelowThem)
{
    LoadTestFont();
    struct Case {
        const char* name;
        bool centerLines;
        bool centerVertically;
        std::vector<float> lineLefts;
        float firstTop;
    };
    // In a 40 x 60 rectangle at (10, 5), "aa bb cc" wraps to "aa bb" (37 wide) and "cc" (16 wide),
    // a block 32 high.
    const Case cases[] = {
        {"left, top", false, false, {10, 10}, 5},
        {"centred lines", true, false, {11, 22}, 5},
        {"centred block", false, true, {10, 10}, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CL_Rect<int> rect(10, 5, 50, 65);
        CL_Vec2<float> size;
        m_font.DrawWrappedText(&size, &rect, "aa bb cc", c.centerLines, c.centerVertically, kFontRed, 1.0f, false, 0);
        const std::vector<BatchVertex>& vertices = g_globalBatcher.GetVertices();
        ASSERT_EQ(vertices.size(), 6u * 6);
        EXPECT_FLOAT_EQ(vertices[0].x, c.lineLefts[0]);
        EXPECT_FLOAT_EQ(vertices[0].y, c.firstTop + M::kGlyphTop);
        EXPECT_FLOAT_EQ(vertices[4 * 6].x, c.lineLefts[1]);
        EXPECT_FLOAT_EQ(vertices[4 * 6].y, c.firstTop + M::kLineHeight + M::kGlyphTop);
        EXPECT_EQ(rect.top, int(c.firstTop) + 2 * M::kLineHeight);
        EXPECT_EQ(size, (CL_Vec2<float>{37, 2 * M::kLineHeight}));
        g_globalBatcher.Discard();
    }
}

TEST_F(HXFontTest, DrawWrappedTextCarriesColoursAcrossLinesAndDrawsTheBackgroundFirst)
{
    LoadTestFont();
    FillBackground(MakeColor(0, 0, 0, 255));
    CL_Rect<int> rect(20, 10, 60, 60);
    CL_Vec2<float> size;
    // "`gaa bb cc" wraps after "bb"; the green opened on line one colours "cc" too.
    m_font.DrawWrappedText(&size, &rect, "`gaa bb cc", true, false, kFontRed, 1.0f, false, kBlue);
    g_globalBatcher.Flush();
    const float margin = M::kLineHeight / 10.0f;
    // The block (37 wide) is centred in the 40-pixel rectangle, with the margin on either side.
    const int backgroundLeft = 20 + (40 - 37) / 2 - int(margin);
    EXPECT_EQ(At(backgroundLeft, 11), kBluePixel);
    EXPECT_EQ(At(backgroundLeft - 1, 11), kBlackPixel);
    EXPECT_EQ(At(30, 10 + 2 * M::kLineHeight), kBlackPixel);
    EXPECT_EQ(At(21, 13), kFontGreenPixel);                            // first line
    EXPECT_EQ(At(32, 10 + M::kLineHeight + 3), kFontGreenPixel);       // second line, "cc" centred
}

}  // namespace
