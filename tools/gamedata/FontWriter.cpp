// Rasterising and packing the bitmap fonts; see FontWriter.h.
#include "tools/gamedata/FontWriter.h"

#include "engine/core/EngineColor.h"
#include "tools/gamedata/TextureFileWriter.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kFirstFontCode = 32;
// Latin-1, then Latin Extended-A up to the two codes that the chat's icon mode tags its lines with.
constexpr uint32_t kEndFontCode = 0x13B;
struct IconGlyph {
    uint32_t code;
    uint32_t symbol;
};
// The icons stand for channels, not letters: the server's lines get a gear, the broadcast channels'
// a flag, both symbols of the TrueType font.
constexpr IconGlyph kIconGlyphs[] = {{0x139, 0x2699}, {0x13A, 0x2691}};
// Kerning is looked up for pairs of printable ASCII characters.
constexpr uint32_t kFirstKernedCode = 33;
constexpr uint32_t kEndKernedCode = 127;
constexpr size_t kFontHeaderSize = 152;
constexpr size_t kGlyphRecordSize = 32;
// Transparent pixels between glyph images, so that filtering never reaches a neighbour.
constexpr int32_t kGlyphGap = 2;

struct PlacedGlyph {
    uint32_t code;
    RasterGlyph image;
    int32_t x = 0;
    int32_t y = 0;
};

void PutInt16(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void AppendInt16(std::vector<uint8_t>& out, int32_t value)
{
    out.resize(out.size() + 2);
    PutInt16(out, out.size() - 2, value);
}

// The largest pixel size whose ascender and descender fit the line height.
bool OpenAtLineHeight(GlyphRasterizer& rasterizer, const std::string& fontPath, int16_t lineHeight)
{
    for (int32_t size = lineHeight; size > 4; --size) {
        if (!rasterizer.Open(fontPath, size))
            return false;
        if (rasterizer.Ascender() + rasterizer.Descender() <= lineHeight)
            return true;
    }
    return false;
}

// Places the glyph images in rows across a texture `width` pixels wide; returns the height used.
int32_t PackGlyphs(std::vector<PlacedGlyph>& glyphs, int32_t width)
{
    int32_t x = kGlyphGap;
    int32_t y = kGlyphGap;
    int32_t rowHeight = 0;
    for (PlacedGlyph& glyph : glyphs) {
        if (glyph.image.width == 0)
            continue;
        if (x + glyph.image.width + kGlyphGap > width) {
            x = kGlyphGap;
            y += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.image.width + kGlyphGap;
        rowHeight = std::max(rowHeight, glyph.image.height);
    }
    return y + rowHeight + kGlyphGap;
}

Picture DrawGlyphTexture(const std::vector<PlacedGlyph>& glyphs, int32_t width, int32_t height)
{
    Picture texture(width, height);
    for (const PlacedGlyph& glyph : glyphs) {
        for (int32_t gy = 0; gy < glyph.image.height; ++gy) {
            for (int32_t gx = 0; gx < glyph.image.width; ++gx) {
                const uint8_t coverage =
                    glyph.image.coverage[static_cast<size_t>(gy) * static_cast<size_t>(glyph.image.width) + gx];
                texture.Set(glyph.x + gx, glyph.y + gy, {255, 255, 255, coverage});
            }
        }
    }
    return texture;
}

// The TrueType character drawn at `code`.
uint32_t GlyphSource(uint32_t code)
{
    for (const IconGlyph& icon : kIconGlyphs) {
        if (icon.code == code)
            return icon.symbol;
    }
    return code;
}

}  // namespace

const std::vector<FontColorState>& FontColorStates()
{
    // Code, red, green, blue. The codes are the ones displayed texts use.
    static const std::vector<FontColorState> states = {
        {'w', 255, 255, 255}, {'0', 255, 255, 255}, {'1', 173, 244, 255}, {'2', 73, 252, 0},
        {'3', 191, 218, 255}, {'4', 255, 39, 29},   {'5', 235, 183, 255}, {'6', 255, 202, 111},
        {'7', 230, 230, 230}, {'8', 255, 148, 69},  {'9', 255, 238, 125}, {'!', 209, 255, 249},
        {'@', 255, 205, 201}, {'#', 255, 143, 243}, {'$', 255, 252, 197}, {'^', 181, 255, 151},
        {'&', 254, 235, 255}, {'o', 252, 230, 186}, {'p', 255, 223, 241}, {'b', 0, 0, 0},
        {'q', 12, 96, 164},   {'e', 25, 185, 255},  {'r', 111, 211, 87},  {'t', 47, 131, 13},
        {'a', 81, 81, 81},    {'s', 158, 158, 158}, {'c', 80, 255, 255},  {'i', 255, 225, 25},
    };
    return states;
}

std::vector<uint8_t> BuildFontFile(const std::string& fontPath, int16_t lineHeight)
{
    GlyphRasterizer rasterizer;
    if (!OpenAtLineHeight(rasterizer, fontPath, lineHeight)) {
        std::fprintf(stderr, "no size of %s fits a line of %d pixels\n", fontPath.c_str(), lineHeight);
        return {};
    }
    // The glyphs' box sits in the middle of the line.
    const int32_t baseline = (lineHeight - rasterizer.Ascender() - rasterizer.Descender()) / 2 + rasterizer.Ascender();

    std::vector<PlacedGlyph> glyphs;
    for (uint32_t code = kFirstFontCode; code < kEndFontCode; ++code)
        glyphs.push_back({code, rasterizer.Render(GlyphSource(code))});
    const int32_t textureWidth = lineHeight <= 24 ? 256 : 512;
    const int32_t textureHeight = PackGlyphs(glyphs, textureWidth);

    std::vector<uint8_t> out(kFontHeaderSize, 0);
    const char magic[] = "HXFONT";
    std::copy(magic, magic + 6, out.begin());
    const int32_t spaceAdvance = glyphs.front().image.advance;
    PutInt16(out, 10, lineHeight);
    PutInt16(out, 18, kFirstFontCode);
    PutInt16(out, 20, kEndFontCode);
    PutInt16(out, 22, spaceAdvance);

    for (const PlacedGlyph& glyph : glyphs) {
        std::vector<uint8_t> record(kGlyphRecordSize, 0);
        PutInt16(record, 0, glyph.x);
        PutInt16(record, 2, glyph.y);
        PutInt16(record, 4, glyph.image.width);
        PutInt16(record, 6, glyph.image.height);
        PutInt16(record, 8, glyph.image.left);
        PutInt16(record, 10, baseline - glyph.image.top);
        PutInt16(record, 28, glyph.image.advance);
        out.insert(out.end(), record.begin(), record.end());
    }

    int32_t kerningCount = 0;
    for (uint32_t first = kFirstKernedCode; first < kEndKernedCode; ++first) {
        for (uint32_t second = kFirstKernedCode; second < kEndKernedCode; ++second) {
            const int32_t amount = rasterizer.Kerning(first, second);
            if (amount == 0)
                continue;
            AppendInt16(out, static_cast<int32_t>(first));
            AppendInt16(out, static_cast<int32_t>(second));
            AppendInt16(out, amount);
            ++kerningCount;
        }
    }
    PutInt16(out, 26, kerningCount);

    const std::vector<FontColorState>& states = FontColorStates();
    PutInt16(out, 24, static_cast<int32_t>(states.size()));
    for (const FontColorState& state : states) {
        // Alpha 0: drawing adds the caller's alpha.
        const uint32_t color = MakeColor(state.red, state.green, state.blue, 0);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(color >> (8 * i)));
        out.insert(out.end(), {static_cast<uint8_t>(state.code), 0, 0, 0});
    }

    const std::vector<uint8_t> texture = EncodeTextureFile(DrawGlyphTexture(glyphs, textureWidth, textureHeight));
    out.insert(out.end(), texture.begin(), texture.end());
    return out;
}
