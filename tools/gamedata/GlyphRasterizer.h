// Character pictures from a TrueType font through FreeType, at one pixel size: anti-aliased
// coverage with the glyph's placement and advance, kerning between two characters, and text drawn
// straight into a picture (the labels of the generated textures).
#pragma once

#include "tools/gamedata/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

struct RasterGlyph {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;     // from the pen to the image's left edge
    int32_t top = 0;      // from the baseline up to the image's top edge
    int32_t advance = 0;  // how far the pen moves, whole pixels
    std::vector<uint8_t> coverage;  // width x height, rows from the top, 0 to 255
};

class GlyphRasterizer {
public:
    GlyphRasterizer() = default;
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Opens the font file at a size in pixels per em; false, with a message on stderr, when
    // FreeType cannot.
    bool Open(const std::string& fontPath, int32_t pixelSize);

    // The character's picture; an empty one with the advance for a blank character, and an empty
    // one without advance for a character the font lacks.
    RasterGlyph Render(uint32_t code) const;
    // The pen's extra move between the two characters, whole pixels.
    int32_t Kerning(uint32_t previous, uint32_t current) const;
    // The line's top above its baseline and the line's bottom below it, whole pixels.
    int32_t Ascender() const;
    int32_t Descender() const;

    // Draws the text with its baseline at `baseline`, starting at `x`; returns the width drawn.
    int32_t DrawText(Picture& picture, int32_t x, int32_t baseline, std::string_view text, Rgba color) const;
    int32_t MeasureText(std::string_view text) const;

private:
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};
