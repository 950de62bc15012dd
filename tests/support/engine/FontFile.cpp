// Font file images for tests, written field by field from the documented layout.
#include "tests/support/engine/FontFile.h"

#include <cstring>

#include "engine/util/LittleEndian.h"
#include "tests/support/engine/TextureFileImage.h"

namespace testsupport {

namespace {

// Overwrites two bytes already in `out`, low byte first, so the caller must have sized it to at
// least `at` + 2. A value of -2 is stored as FE FF.
void PutI16(std::vector<uint8_t>& out, size_t at, int16_t value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

PictureColor SimpleGlyphPicture(int32_t x, int32_t y)
{
    using M = SimpleTestFontMetrics;
    // Turns a pixel back into the code whose cell holds it. Pixel (20, 35) is in column 1 of row
    // 2, so the code is 33 + 2 * 16 + 1 = 66, 'B'; at (4, 3) within the cell it lies inside the
    // glyph and is white.
    const int32_t code = '!' + (y / M::kCellSize) * M::kCellsPerRow + x / M::kCellSize;
    const int32_t width = code == 'i' ? M::kNarrowWidth : M::kGlyphWidth;
    // Six rows of 16 make 96 cells for 94 codes, so the bound on `code` keeps the last two cells
    // transparent.
    const bool inside = code <= '~' && x % M::kCellSize < width && y % M::kCellSize < M::kGlyphHeight;
    return inside ? PictureColor{255, 255, 255, 255} : PictureColor{0, 0, 0, 0};
}

}  // namespace

std::vector<uint8_t> MakeFontFile(const FontFileContents& contents)
{
    std::vector<uint8_t> out(HXFontFile::kHeaderSize, 0);
    std::memcpy(out.data(), "HXFONT", 6);
    PutI16(out, 10, contents.lineHeight);
    PutI16(out, 18, contents.firstCode);
    PutI16(out, 20, contents.endCode);
    PutI16(out, 22, contents.spaceWidth);
    // An override changes the count in the header alone; the table below is still written in full,
    // which is how the two come to disagree.
    PutI16(out, 24, contents.colorStateCountOverride.value_or(static_cast<int16_t>(contents.colorStates.size())));
    PutI16(out, 26, contents.kerningCountOverride.value_or(static_cast<int16_t>(contents.kerning.size())));

    for (const HXFontGlyph& glyph : contents.glyphs) {
        const size_t start = out.size();
        // The new record starts as zeros, so the bytes between the offsets and the advance need no
        // writing.
        out.resize(start + HXFontFile::kGlyphRecordSize, 0);
        PutI16(out, start, glyph.x);
        PutI16(out, start + 2, glyph.y);
        PutI16(out, start + 4, glyph.width);
        PutI16(out, start + 6, glyph.height);
        PutI16(out, start + 8, glyph.xOffset);
        PutI16(out, start + 10, glyph.yOffset);
        PutI16(out, start + 28, glyph.advance);
    }
    for (const FontKerning& pair : contents.kerning) {
        // The casts keep the bit pattern of negative values: an amount of -3 goes out as FD FF.
        AppendU16LE(out, static_cast<uint16_t>(pair.first));
        AppendU16LE(out, static_cast<uint16_t>(pair.second));
        AppendU16LE(out, static_cast<uint16_t>(pair.amount));
    }
    for (const HXFontColorState& state : contents.colorStates) {
        AppendU32LE(out, state.color);
        out.push_back(static_cast<uint8_t>(state.code));
        // Three zero bytes after the colour and the code fill the record to 8 bytes.
        out.insert(out.end(), 3, 0);
    }
    out.insert(out.end(), contents.texture.begin(), contents.texture.end());
    return out;
}

FontFileContents SimpleTestFont()
{
    using M = SimpleTestFontMetrics;
    FontFileContents contents;
    contents.lineHeight = M::kLineHeight;
    contents.firstCode = '!';
    // The end code is exclusive: 127 - 33 gives the 94 glyphs that the loop below adds.
    contents.endCode = '~' + 1;
    contents.spaceWidth = M::kSpaceWidth;
    for (int16_t code = contents.firstCode; code < contents.endCode; ++code) {
        const int16_t cell = code - contents.firstCode;
        HXFontGlyph glyph;
        // Must place cells as SimpleGlyphPicture reads them, or glyphs would show the wrong
        // pixels. 'A' is cell 32, so it sits at x 0, y 32.
        glyph.x = (cell % M::kCellsPerRow) * M::kCellSize;
        glyph.y = (cell / M::kCellsPerRow) * M::kCellSize;
        glyph.width = code == 'i' ? M::kNarrowWidth : M::kGlyphWidth;
        glyph.height = M::kGlyphHeight;
        glyph.yOffset = M::kGlyphTop;
        glyph.advance = code == 'W' ? M::kWideAdvance : 0;
        contents.glyphs.push_back(glyph);
    }
    contents.kerning = {{'A', 'V', -2}, {' ', 'V', -3}, {'r', 'V', -1}};
    contents.colorStates = {{0x0000FF00u, 'r'}, {0x00FF0000u, 'g'}};
    return contents;
}

FontFileContents TexturedSimpleTestFont()
{
    FontFileContents contents = SimpleTestFont();
    contents.texture = MakePictureTextureFile(256, 128, 256, 96, true, SimpleGlyphPicture);
    return contents;
}

}  // namespace testsupport
