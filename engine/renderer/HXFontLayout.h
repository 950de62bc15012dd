// The text layout of a bitmap font: the pen model that places glyphs (colour codes, spaces, kerning,
// newlines), measuring, the character index at a width, and the word and box wrappers. It works on
// the font's tables alone, so layout needs no texture and no renderer.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/renderer/HXFontFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// Colour states selected by colour codes; the front is the current one. Callers may keep one
// across several calls, so that a colour opened in one line continues on the next.
using HXFontStateStack = std::deque<HXFontColorState>;

class HXFontLayout {
public:
    // Takes the tables of a file that was read successfully.
    void SetTables(HXFontFile tables);
    // Back to a font without glyphs, kerning or colour states.
    void Clear();

    const HXFontFile& GetTables() const { return m_tables; }
    bool HasColorStates() const { return !m_tables.colorStates.empty(); }
    // A space is drawn from its glyph when the glyph range holds it, else it advances by the space width.
    bool IsSpaceAGlyph() const { return m_spaceIsGlyph; }
    float GetLineHeight(float scale) const { return m_tables.lineHeight * scale; }
    // The kerning amount for the pair, 0 when the font has none for it.
    float GetKerning(uint32_t previous, uint32_t current) const;

    // How many units the colour code at `i` takes (updating `stack`), or 0 when `text[i]` starts
    // none: a back-quote followed by a character that names no state is an ordinary character.
    template <typename Unit>
    size_t ConsumeColorCode(std::basic_string_view<Unit> text, size_t i, HXFontStateStack& stack) const;

    // Runs `text` through the pen model from (x, y), the top of the first line, calling
    // onGlyph(glyph, code, destination rectangle, stack) for each glyph to draw. Returns the size
    // that measuring reports: the widest line end and the lowest glyph bottom, relative to (x, y).
    template <typename Unit, typename OnGlyph>
    CL_Vec2<float> Walk(std::basic_string_view<Unit> text, float x, float y, float scale, HXFontStateStack& stack,
                        OnGlyph&& onGlyph) const;

    CL_Vec2<float> Measure(std::u16string_view text, float scale) const;

    // The number of leading bytes whose advances stay below `width`; spaces and codes without a
    // glyph do not stop kerning here, and a newline is an ordinary character.
    size_t GetCharIndexAtWidth(float width, std::string_view text, float scale) const;

    // Appends `text` to `out`, a newline before each character that reaches the box's width,
    // until the box's height is passed. Returns how many leading bytes of `text` were copied;
    // `lineCount`, when given, counts each new line on from its value.
    size_t WrapTextToBox(std::string* out, const CL_Vec2<float>& bounds, std::string_view text, int* lineCount,
                         float scale) const;

    // The next word-wrapped line of `text` from `cursor`, which moves past it. `widest` is raised to
    // the widest width measured that fitted. Every call moves the cursor on by at least one unit,
    // even for a width narrower than a single character. Each unit is measured once.
    std::u16string GetNextWrappedLine(const CL_Vec2<float>& bounds, std::u16string_view text, size_t* cursor,
                                      float scale, float* widest) const;

    // The units the wrapper measured since construction: its work, which grows with the text wrapped,
    // not with the square of its lines' lengths.
    size_t GetMeasuredUnitCount() const { return m_measuredUnits; }

private:
    static uint32_t CodeOf(char unit) { return static_cast<uint8_t>(unit); }
    static uint32_t CodeOf(char16_t unit) { return unit; }
    // In 16-bit text a state's code byte counts as signed, so codes of 128 and above never match.
    static bool NamesState(char unit, char code) { return unit == code; }
    static bool NamesState(char16_t unit, char code) { return int32_t{unit} == int32_t{static_cast<signed char>(code)}; }

    const HXFontGlyph* FindGlyph(uint32_t code) const;
    // The pen of a line being measured a few units at a time, as Walk would place it.
    struct PenRun {
        float penX = 0.0f;
        bool kerningRun = false;
        size_t next = 0;
        HXFontStateStack stack;
    };
    // Moves `run` over the units of `line` it has not measured yet; the line's width so far, as
    // Measure gives it.
    float AdvancePen(std::u16string_view line, float scale, PenRun* run) const;
    // The advance of the 8-bit character at `i` for the box wrapper and the character index, where
    // only a colour code leaves the kerning run.
    float AdvanceInRun(std::string_view text, size_t i, float scale, bool* kerningRun) const;

    HXFontFile m_tables;
    bool m_spaceIsGlyph = false;
    mutable size_t m_measuredUnits = 0;
};

template <typename Unit>
size_t HXFontLayout::ConsumeColorCode(std::basic_string_view<Unit> text, size_t i, HXFontStateStack& stack) const
{
    constexpr Unit kBackQuote = static_cast<Unit>('`');
    if (text[i] != kBackQuote)
        return 0;
    if (i + 1 == text.size())
        return 1;
    const Unit selector = text[i + 1];
    if (selector == kBackQuote) {
        // The first state is never removed.
        if (stack.size() > 1)
            stack.pop_front();
        return 2;
    }
    const auto state = std::find_if(m_tables.colorStates.begin(), m_tables.colorStates.end(),
                                    [selector](const HXFontColorState& s) { return NamesState(selector, s.code); });
    if (state == m_tables.colorStates.end())
        return 0;
    stack.push_front(*state);
    return 2;
}

template <typename Unit, typename OnGlyph>
CL_Vec2<float> HXFontLayout::Walk(std::basic_string_view<Unit> text, float x, float y, float scale,
                                  HXFontStateStack& stack, OnGlyph&& onGlyph) const
{
    const float lineAdvance = GetLineHeight(scale);
    float penX = x;
    float penY = y;
    CL_Vec2<float> size;
    size_t line = 0;
    // Whether the character just before (colour codes aside) was drawn as a glyph.
    bool kerningRun = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const size_t consumed = ConsumeColorCode(text, i, stack)) {
            i += consumed - 1;
            continue;
        }
        const uint32_t code = CodeOf(text[i]);
        if (code == '\n') {
            size.x = std::max(size.x, penX - x);
            penX = x;
            penY += lineAdvance;
            ++line;
            kerningRun = false;
            continue;
        }
        if (code == ' ' && !m_spaceIsGlyph) {
            penX += m_tables.spaceWidth * scale;
            kerningRun = false;
            continue;
        }
        const HXFontGlyph* glyph = FindGlyph(code);
        if (!glyph) {
            kerningRun = false;
            continue;
        }
        // After a colour code the unit before is the code's selector.
        if (kerningRun)
            penX += GetKerning(CodeOf(text[i - 1]), code) * scale;
        const float left = penX + glyph->xOffset * scale;
        const float top = penY + glyph->yOffset * scale;
        onGlyph(*glyph, code, CL_Rect<float>(left, top, left + glyph->width * scale, top + glyph->height * scale),
                stack);
        size.y = std::max(size.y, static_cast<float>(line) * m_tables.lineHeight * scale +
                                      (glyph->yOffset + glyph->height) * scale);
        penX += glyph->GetAdvance() * scale;
        kerningRun = true;
    }
    size.x = std::max(size.x, penX - x);
    return size;
}
