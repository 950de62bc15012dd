// FreeType behind the glyph rasteriser; see GlyphRasterizer.h. Hinting is FreeType's light mode:
// crisp vertical stems at small sizes, shapes otherwise as drawn, and the same pixels each run.
#include "tools/gamedata/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace {

// FT_LOAD_RENDER makes FT_Load_Glyph rasterise as well as load, so Render finds the finished
// bitmap in the slot.
constexpr FT_Int32 kGlyphLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

// 26.6 fixed point to whole pixels, rounded.
int32_t RoundPixels(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

}  // namespace

// The face goes first, as it belongs to the library and is destroyed along with it.
GlyphRasterizer::~GlyphRasterizer()
{
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

// Can be called again for another font or size: the library is kept and the old face released. The
// drawing and measuring methods use m_face unchecked, so they need an Open that returned true.
bool GlyphRasterizer::Open(const std::string& fontPath, int32_t pixelSize)
{
    if (!m_library && FT_Init_FreeType(&m_library) != 0) {
        std::fprintf(stderr, "FreeType does not start\n");
        return false;
    }
    if (m_face)
        FT_Done_Face(m_face);
    // Cleared at once, so a failed open leaves no released face for the destructor to free again.
    m_face = nullptr;
    if (FT_New_Face(m_library, fontPath.c_str(), 0, &m_face) != 0) {
        std::fprintf(stderr, "cannot open the font %s\n", fontPath.c_str());
        m_face = nullptr;
        return false;
    }
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::fprintf(stderr, "the font %s has no size %d\n", fontPath.c_str(), pixelSize);
        return false;
    }
    return true;
}

// Although const, this overwrites the face's single glyph slot, so threads must not share a
// rasteriser. The pixels are copied out because the next load replaces them.
RasterGlyph GlyphRasterizer::Render(uint32_t code) const
{
    RasterGlyph glyph;
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (index == 0 || FT_Load_Glyph(m_face, index, kGlyphLoadFlags) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = RoundPixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    glyph.width = static_cast<int32_t>(bitmap.width);
    glyph.height = static_cast<int32_t>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int32_t y = 0; y < glyph.height; ++y) {
        // Rows lie pitch bytes apart, which can exceed the width. With width 5 and pitch 8, row 2
        // starts at byte 16 but goes to coverage index 10.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int32_t x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width) + x] = row[x];
    }
    return glyph;
}

int32_t GlyphRasterizer::Kerning(uint32_t previous, uint32_t current) const
{
    if (!FT_HAS_KERNING(m_face))
        return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, previous), FT_Get_Char_Index(m_face, current),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return RoundPixels(delta.x);
}

int32_t GlyphRasterizer::Ascender() const { return RoundPixels(m_face->size->metrics.ascender); }

int32_t GlyphRasterizer::Descender() const { return -RoundPixels(m_face->size->metrics.descender); }

int32_t GlyphRasterizer::DrawText(Picture& picture, int32_t x, int32_t baseline, std::string_view text,
                                  Rgba color) const
{
    int32_t pen = x;
    uint32_t previous = 0;
    for (const char character : text) {
        // Each byte is one character code, so multi-byte UTF-8 is not joined. The cast keeps bytes
        // above 127 from turning negative.
        const uint32_t code = static_cast<uint8_t>(character);
        if (previous != 0)
            pen += Kerning(previous, code);
        const RasterGlyph glyph = Render(code);
        // Glyph tops count upward and picture rows downward: baseline 20 and top 9 put the first
        // row at 11.
        for (int32_t gy = 0; gy < glyph.height; ++gy) {
            for (int32_t gx = 0; gx < glyph.width; ++gx)
                picture.Blend(pen + glyph.left + gx, baseline - glyph.top + gy, color,
                              glyph.coverage[static_cast<size_t>(gy) * static_cast<size_t>(glyph.width) + gx]);
        }
        pen += glyph.advance;
        previous = code;
    }
    return pen - x;
}

// Runs DrawText on a picture without pixels, so the measured width includes the same kerning and
// rounding as the drawn text.
int32_t GlyphRasterizer::MeasureText(std::string_view text) const
{
    Picture nowhere(0, 0);
    return DrawText(nowhere, 0, 0, text, {});
}
