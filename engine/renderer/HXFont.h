// The engine's bitmap font: one texture holding every glyph image, the glyph, kerning and colour-
// state tables of its ".hxfont" file, and the operations that draw text as quads of a render
// batcher, measure it, find where it must be cut, and word-wrap it. Displayed text carries colour
// codes: a back-quote and a state's code push that state, two back-quotes return to the previous
// one. The application base holds four fonts; everything runs on the game thread.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/HXFontLayout.h"
#include "engine/renderer/Surface.h"

#include <boost/signals2/connection.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class RenderBatcher;

class HXFont {
public:
    // A colour word whose upper 24 bits are all set asks for the font's first colour state.
    static constexpr uint32_t kDefaultStateColor = 0xFFFFFF00u;

    HXFont() = default;
    virtual ~HXFont() = default;
    HXFont(const HXFont&) = delete;
    HXFont& operator=(const HXFont&) = delete;

    // Reads the font file, fills the tables and loads the glyph texture. A missing file, a file
    // that is not a font or whose tables do not fit it leaves the tables empty; a texture that
    // does not load leaves them filled. Either way the result is false.
    [[nodiscard]] bool Load(const std::string& fileName, bool addBasePath = true);
    // Reads the glyph texture again from the font file when the texture has lost its image.
    void ReloadTexture();
    // Whether a font file has been read, so that drawing draws.
    bool IsLoaded() const { return m_layout.HasColorStates(); }

    float GetLineHeight(float scale) const { return m_layout.GetLineHeight(scale); }
    float GetKerning(uint32_t previous, uint32_t current) const { return m_layout.GetKerning(previous, current); }

    // Draws every byte as a character in `color`; colour codes update `stack` (a private one when
    // null) but do not change the colour. Quads go to `batcher`, the global batcher when null; the
    // font never flushes it.
    void DrawScaled(float x, float y, const std::string& text, float scale = 1.0f, uint32_t color = kColorWhite,
                    HXFontStateStack* stack = nullptr, RenderBatcher* batcher = nullptr);
    // Draws UTF-8 text in the colour of the current state, with `color`'s alpha; characters from
    // 256 up keep the texture's own colours.
    void DrawScaledUnicode(float x, float y, const std::string& text, float scale = 1.0f,
                           uint32_t color = kColorWhite, HXFontStateStack* stack = nullptr,
                           RenderBatcher* batcher = nullptr);
    // As DrawScaled / DrawScaledUnicode, with (x, y) the alignment point of the measured text.
    void DrawAligned(float x, float y, const std::string& text, uint32_t alignment, float scale = 1.0f,
                     uint32_t color = kColorWhite, HXFontStateStack* stack = nullptr, RenderBatcher* batcher = nullptr);
    void DrawAlignedUnicode(float x, float y, const std::string& text, uint32_t alignment, float scale = 1.0f,
                            uint32_t color = kColorWhite, HXFontStateStack* stack = nullptr,
                            RenderBatcher* batcher = nullptr);
    // Gives an empty stack its first state as DrawScaledUnicode does, then applies every colour code
    // of the text to it; draws nothing.
    void ApplyColorCodes(const std::string& text, uint32_t color, HXFontStateStack* stack) const;

    // Width of the widest line and bottom of the lowest glyph of UTF-8 text; (0, 0) with a log line
    // while the texture has no image.
    CL_Vec2<float> MeasureText(const std::string& text, float scale = 1.0f) const;
    CL_Rect<float> MeasureTextRect(const std::string& text, float scale = 1.0f) const;
    // How many leading bytes of the text stay narrower than `width`.
    size_t GetCharIndexAtWidth(float width, const std::string& text, float scale = 1.0f) const;

    // Word-wraps UTF-8 text to the bounds' width, appends each line (UTF-8) to `lines` when given,
    // and writes the block's size: the widest measured width and one line height per line.
    void MeasureTextAndAddByLinesIntoDeque(const CL_Vec2<float>& bounds, const std::string& text,
                                           std::deque<std::string>* lines, float scale,
                                           CL_Vec2<float>* outSize) const;
    // The next word-wrapped line of 16-bit `text` from `cursor` (moved past it), as UTF-8.
    void GetNextWrappedLine(std::string* line, const CL_Vec2<float>& bounds, const std::u16string& text,
                            size_t* cursor, float scale, float* widest) const;
    // Appends the text to `out` with a newline before each character that reaches the box's width,
    // until the box's height is passed; returns how many leading bytes were copied.
    size_t WrapTextToBox(std::string* out, const CL_Vec2<float>& bounds, const std::string& text, int* lineCount,
                         float scale = 1.0f) const;
    // Wraps UTF-8 text to the rectangle's width and draws the lines from its top (centred each when
    // asked, the block centred vertically when asked) over a background when its alpha is not 0.
    // The rectangle's top is moved below the last line. Writes the wrapped block's size.
    void DrawWrappedText(CL_Vec2<float>* outSize, CL_Rect<int>* rect, const std::string& text, bool centerLines,
                         bool centerVertically, uint32_t color, float scale, bool measureOnly,
                         uint32_t backgroundColor);

    // The glyph texture; its owner may set its blend mode.
    Surface& GetSurface() { return m_texture; }
    const std::string& GetFileName() const { return m_fileName; }
    const HXFontLayout& GetLayout() const { return m_layout; }

private:
    // Where drawing starts for (x, y) to be the alignment point of the measured text.
    CL_Vec2<float> AlignedPen(float x, float y, const std::string& text, uint32_t alignment, float scale) const;
    // The first state of an empty stack: the font's first state when `color` asks for it, else the
    // colour under the code '0'. UTF-8 drawing and ApplyColorCodes take only the colour's upper 24
    // bits (colorBitsOnly); byte drawing takes the whole word.
    HXFontColorState InitialState(uint32_t color, bool colorBitsOnly) const;
    [[nodiscard]] bool LoadTexture(const uint8_t* data, size_t size, size_t textureOffset);
    // Before a draw: reads the texture again when it has lost its image, unless that failed since
    // the last load or device change (a damaged file would be read again every frame).
    void RecoverTexture();
    // The draw shared by byte and 16-bit text: nothing before a font was read; a lost texture is
    // read again; an empty stack (a private one when null) gets its first state from `color`; each
    // glyph goes to the batcher in glyphColor(code, stack).
    template <typename Unit, typename GlyphColor>
    void DrawUnits(float x, float y, std::basic_string_view<Unit> text, float scale, uint32_t color,
                   HXFontStateStack* stack, RenderBatcher* batcher, GlyphColor glyphColor);
    void DrawBackground(const CL_Rect<int>& rect, const CL_Vec2<float>& block, bool centerLines, float scale,
                        uint32_t color) const;

    HXFontLayout m_layout;
    Surface m_texture;
    std::string m_fileName;
    bool m_addBasePath = true;
    bool m_reloadFailed = false;
    boost::signals2::scoped_connection m_reloadConnection;
};
