// The reader of the engine's bitmap font files (magic "HXFONT", ".hxfont"): a 152-byte header,
// glyph, kerning and colour-state tables, then the glyph texture as a complete texture file.
// Font files can come from downloads, so every table is checked against the bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One glyph image in the font's texture and how it sits on the line.
struct HXFontGlyph {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t xOffset = 0;  // from the pen position to the image's left
    int16_t yOffset = 0;  // from the line's top to the image's top
    int16_t advance = 0;  // 0: the width is the advance

    int16_t GetAdvance() const { return advance != 0 ? advance : width; }
};

// A colour that a colour code in displayed text selects by its code character.
struct HXFontColorState {
    uint32_t color = 0;
    char code = 0;

    friend bool operator==(const HXFontColorState&, const HXFontColorState&) = default;
};

class HXFontFile {
public:
    static constexpr size_t kHeaderSize = 152;
    static constexpr size_t kGlyphRecordSize = 32;
    static constexpr size_t kKerningRecordSize = 6;
    static constexpr size_t kColorStateRecordSize = 8;
    // The one state of a file that has none: white (with alpha 0, which the drawing replaces by the
    // caller's alpha) under the code '0'.
    static constexpr HXFontColorState kDefaultColorState = {0xFFFFFF00u, '0'};

    // Reads the tables of a whole font file. False, with an error line naming `fileName`, when the
    // data is not a font file or its tables run past the end of the data; the object is then left
    // as it was.
    [[nodiscard]] bool Read(const uint8_t* data, size_t size, const std::string& fileName);

    // Kerning key of a pair of character codes.
    static uint32_t KerningKey(uint32_t previous, uint32_t current) { return previous * 256 + current; }

    int16_t lineHeight = 0;
    int16_t firstCode = 0;
    int16_t endCode = 0;  // one past the last code with a glyph
    int16_t spaceWidth = 0;
    std::vector<HXFontGlyph> glyphs;  // index = code - firstCode
    std::map<uint32_t, int8_t> kerning;
    std::vector<HXFontColorState> colorStates;  // never empty after a successful Read
    size_t textureOffset = 0;                   // where the glyph texture's file image starts
};
