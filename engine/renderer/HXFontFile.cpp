// Reading the bitmap font file. The file gives its table sizes in its header; each is checked
// against what is left before it is read, so a damaged or hostile file is refused, not trusted.
#include "engine/renderer/HXFontFile.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/util/LittleEndian.h"

namespace {

constexpr char kMagic[] = "HXFONT";
constexpr size_t kMagicSize = 6;

// Header fields, by offset.
constexpr size_t kLineHeightAt = 10;
constexpr size_t kFirstCodeAt = 18;
constexpr size_t kEndCodeAt = 20;
constexpr size_t kSpaceWidthAt = 22;
constexpr size_t kColorStateCountAt = 24;
constexpr size_t kKerningCountAt = 26;

// Glyph record fields, by offset.
constexpr size_t kGlyphAdvanceAt = 28;

int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(ReadU16LE(p)); }

// A record count from the header; counts of zero or less mean no records.
size_t CountOf(int32_t count) { return count > 0 ? static_cast<size_t>(count) : 0; }

HXFontGlyph ReadGlyph(const uint8_t* p)
{
    HXFontGlyph glyph;
    glyph.x = ReadI16(p);
    glyph.y = ReadI16(p + 2);
    glyph.width = ReadI16(p + 4);
    glyph.height = ReadI16(p + 6);
    glyph.xOffset = ReadI16(p + 8);
    glyph.yOffset = ReadI16(p + 10);
    glyph.advance = ReadI16(p + kGlyphAdvanceAt);
    return glyph;
}

}  // namespace

bool HXFontFile::Read(const uint8_t* data, size_t size, const std::string& fileName)
{
    if (!data || size < kMagicSize || std::memcmp(data, kMagic, kMagicSize) != 0) {
        LogError("%s fileName doesn't appear to be a valid font file", fileName.c_str());
        return false;
    }
    if (size < kHeaderSize) {
        LogError("Font %s is damaged: its header is cut short", fileName.c_str());
        return false;
    }

    const int16_t first = ReadI16(data + kFirstCodeAt);
    const int16_t end = ReadI16(data + kEndCodeAt);
    const size_t glyphCount = CountOf(int32_t{end} - first);
    const size_t kerningCount = CountOf(ReadI16(data + kKerningCountAt));
    const size_t stateCount = CountOf(ReadI16(data + kColorStateCountAt));
    // At most 65535 records of 32 bytes each: no overflow is possible in size_t.
    const size_t tablesEnd = kHeaderSize + glyphCount * kGlyphRecordSize + kerningCount * kKerningRecordSize +
                             stateCount * kColorStateRecordSize;
    if (tablesEnd > size) {
        LogError("Font %s is damaged: its tables need %zu bytes but the file has %zu", fileName.c_str(), tablesEnd,
                 size);
        return false;
    }

    lineHeight = ReadI16(data + kLineHeightAt);
    firstCode = first;
    endCode = end;
    spaceWidth = ReadI16(data + kSpaceWidthAt);

    const uint8_t* p = data + kHeaderSize;
    glyphs.clear();
    glyphs.reserve(glyphCount);
    for (size_t i = 0; i < glyphCount; ++i, p += kGlyphRecordSize)
        glyphs.push_back(ReadGlyph(p));

    kerning.clear();
    for (size_t i = 0; i < kerningCount; ++i, p += kKerningRecordSize) {
        // The codes are signed in the file; only the amount's low byte counts, as a signed value.
        const uint32_t previous = static_cast<uint32_t>(int32_t{ReadI16(p)});
        const uint32_t current = static_cast<uint32_t>(int32_t{ReadI16(p + 2)});
        kerning[KerningKey(previous, current)] = static_cast<int8_t>(p[4]);
    }

    colorStates.clear();
    for (size_t i = 0; i < stateCount; ++i, p += kColorStateRecordSize)
        colorStates.push_back({ReadU32LE(p), static_cast<char>(p[4])});
    if (colorStates.empty())
        colorStates.push_back(kDefaultColorState);

    textureOffset = tablesEnd;
    return true;
}
