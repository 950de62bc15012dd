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

}  // namespace testsupport
