// Builds bitmap font file ("HXFONT") images for tests, from the file layout: a 152-byte header
// (magic; line height at 10; first code, end code, space width, colour-state count and kerning
// count at 18-26), 32-byte glyph records, 6-byte kerning records, 8-byte colour-state records,
// then the glyph texture's file image.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/renderer/HXFontFile.h"

namespace testsupport {

struct FontKerning {
    int16_t first = 0;
    int16_t second = 0;
    int16_t amount = 0;
};

struct FontFileContents {
    int16_t lineHeight = 16;
    int16_t firstCode = 32;
    int16_t endCode = 32;  // firstCode + glyphs.size() for a well-formed file
    int16_t spaceWidth = 4;
    std::vector<HXFontGlyph> glyphs;
    std::vector<FontKerning> kerning;
    std::vector<HXFontColorState> colorStates;
    std::vector<uint8_t> texture;
    // Header counts that differ from the tables written, for damaged files.
    std::optional<int16_t> kerningCountOverride;
    std::optional<int16_t> colorStateCountOverride;
};

// The file image: the header from `contents`, then every table as given, then the texture bytes.
std::vector<uint8_t> MakeFontFile(const FontFileContents& contents);

// Metrics of the font SimpleTestFont describes, for tests to compute expected sizes from.
struct SimpleTestFontMetrics {
    static constexpr int16_t kLineHeight = 16;
    static constexpr int16_t kSpaceWidth = 5;
    static constexpr int16_t kGlyphWidth = 8;  // and the advance of every glyph but 'i' and 'W'
    static constexpr int16_t kGlyphHeight = 10;
    static constexpr int16_t kGlyphTop = 2;  // y offset of every glyph
    static constexpr int16_t kNarrowWidth = 4;  // 'i'
    static constexpr int16_t kWideAdvance = 12;  // 'W', drawn 8 wide
    static constexpr int16_t kCellSize = 16;     // glyph images sit on a grid of 16 x 16 cells
    static constexpr int16_t kCellsPerRow = 16;
};

// A font for '!' to '~' (33 to 126; the space is not a glyph), every glyph image at the top left of
// its grid cell, code c in cell c - 33. Kerning: "AV" -2, " V" -3, "rV" -1. Colour states 'r' (red,
// alpha 0) and 'g' (green, alpha 0). No texture: tests add one that fits their renderer.
FontFileContents SimpleTestFont();

// SimpleTestFont with its glyph texture: each glyph's rectangle white and opaque at the top left of
// its cell (a 256 x 96 picture in a 256 x 128 texture), everything else transparent.
FontFileContents TexturedSimpleTestFont();

}  // namespace testsupport
