// Builds the engine's bitmap font files (".hxfont") from a TrueType font: the glyphs of Latin-1
// (codes 32 to 255) and of the codes after it up to the chat's two channel icons (0x139 and 0x13A,
// drawn as symbols) rasterised at a size that fills the line height, packed into one white glyph
// texture whose alpha is the coverage, with the kerning of printable ASCII pairs and the colour
// states that colour codes in displayed text select.
#pragma once

#include "tools/gamedata/GlyphRasterizer.h"

#include <cstdint>
#include <string>
#include <vector>

struct FontColorState {
    char code;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The colour states every font carries, the first being the default text colour (white).
const std::vector<FontColorState>& FontColorStates();

// The whole font file for a line height, from the TrueType file at `fontPath`; empty, with a
// message on stderr, when the font cannot be read.
std::vector<uint8_t> BuildFontFile(const std::string& fontPath, int16_t lineHeight);
