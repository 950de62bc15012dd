// Measuring and wrapping text with a bitmap font's tables.
#include "engine/renderer/HXFontLayout.h"

#include <utility>

void HXFontLayout::SetTables(HXFontFile tables)
{
    m_tables = std::move(tables);
    m_spaceIsGlyph = m_tables.firstCode <= ' ' && m_tables.endCode > ' ';
}

void HXFontLayout::Clear()
{
    SetTables(HXFontFile());
}

float HXFontLayout::GetKerning(uint32_t previous, uint32_t current) const
{
    const auto found = m_tables.kerning.find(HXFontFile::KerningKey(previous, current));
    return found == m_tables.kerning.end() ? 0.0f : static_cast<float>(found->second);
}

const HXFontGlyph* HXFontLayout::FindGlyph(uint32_t code) const
{
    const int32_t index = static_cast<int32_t>(code) - m_tables.firstCode;
    if (index < 0 || static_cast<size_t>(index) >= m_tables.glyphs.size())
        return nullptr;
    return &m_tables.glyphs[static_cast<size_t>(index)];
}

CL_Vec2<float> HXFontLayout::Measure(std::u16string_view text, float scale) const
{
    HXFontStateStack stack;
    return Walk(text, 0.0f, 0.0f, scale, stack, [](const HXFontGlyph&, uint32_t, const CL_Rect<float>&,
                                                   const HXFontStateStack&) {});
}

float HXFontLayout::AdvanceInRun(std::string_view text, size_t i, float scale, bool* kerningRun) const
{
    const uint32_t code = CodeOf(text[i]);
    if (code == ' ' && !m_spaceIsGlyph)
        return m_tables.spaceWidth * scale;
    const HXFontGlyph* glyph = FindGlyph(code);
    if (!glyph)
        return 0.0f;
    const float kerning = *kerningRun ? GetKerning(CodeOf(text[i - 1]), code) * scale : 0.0f;
    *kerningRun = true;
    return kerning + glyph->GetAdvance() * scale;
}

size_t HXFontLayout::GetCharIndexAtWidth(float width, std::string_view text, float scale) const
{
    HXFontStateStack stack;
    float penX = 0.0f;
    bool kerningRun = false;
    size_t stepStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (penX >= width)
            return stepStart;
        stepStart = i;
        if (const size_t consumed = ConsumeColorCode(text, i, stack)) {
            i += consumed - 1;
            continue;
        }
        penX += AdvanceInRun(text, i, scale, &kerningRun);
    }
    // The last character counts only when it, too, stays below the width.
    return penX >= width ? stepStart : text.size();
}

size_t HXFontLayout::WrapTextToBox(std::string* out, const CL_Vec2<float>& bounds, std::string_view text,
                                   int* lineCount, float scale) const
{
    const float lineAdvance = GetLineHeight(scale);
    const auto countLine = [lineCount] {
        if (lineCount)
            ++*lineCount;
    };
    HXFontStateStack stack;
    float x = 0.0f;
    float bottom = lineAdvance;
    bool kerningRun = false;
    if (bottom > bounds.y)
        return 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t stepStart = i;
        const size_t copyStart = out->size();
        const float xBefore = x;
        if (const size_t consumed = ConsumeColorCode(text, i, stack)) {
            out->append(text.substr(i, consumed));
            i += consumed - 1;
        } else if (text[i] == '\n') {
            out->push_back('\n');
            x = 0.0f;
            bottom += lineAdvance;
            countLine();
        } else {
            out->push_back(text[i]);
            x += AdvanceInRun(text, i, scale, &kerningRun);
        }

        if (x >= bounds.x) {
            x -= xBefore;
            bottom += lineAdvance;
            countLine();
            if (bottom <= bounds.y)
                out->insert(copyStart, 1, '\n');
        }
        if (bottom > bounds.y) {
            // This step's character does not fit the box: take it back and stop.
            out->resize(copyStart);
            return stepStart;
        }
    }
    return text.size();
}

float HXFontLayout::AdvancePen(std::u16string_view line, float scale, PenRun* run) const
{
    while (run->next < line.size()) {
        const size_t i = run->next;
        // A back-quote that ends the line so far is a colour code or a character only once the
        // unit after it is known; it is measured then.
        if (line[i] == u'`' && i + 1 == line.size())
            break;
        if (const size_t consumed = ConsumeColorCode(line, i, run->stack)) {
            run->next += consumed;
            continue;
        }
        ++run->next;
        ++m_measuredUnits;
        const uint32_t code = CodeOf(line[i]);
        if (code == ' ' && !m_spaceIsGlyph) {
            run->penX += m_tables.spaceWidth * scale;
            run->kerningRun = false;
            continue;
        }
        const HXFontGlyph* glyph = FindGlyph(code);
        if (!glyph) {
            run->kerningRun = false;
            continue;
        }
        if (run->kerningRun)
            run->penX += GetKerning(CodeOf(line[i - 1]), code) * scale;
        run->penX += glyph->GetAdvance() * scale;
        run->kerningRun = true;
    }
    return std::max(run->penX, 0.0f);
}

std::u16string HXFontLayout::GetNextWrappedLine(const CL_Vec2<float>& bounds, std::u16string_view text,
                                                size_t* cursor, float scale, float* widest) const
{
    std::u16string line;
    if (*cursor < text.size() && text[*cursor] == u'\n') {
        ++*cursor;
        return line;
    }

    const size_t lineStart = *cursor;
    // The line length before the units appended since the last measurement, and the last place
    // where the line may break at a space.
    size_t groupStart = 0;
    size_t breakAt = 0;
    // The pen after the units measured so far: each measurement adds only the units appended since
    // the last, so a line costs time in proportion to its length.
    PenRun run;
    while (*cursor < text.size()) {
        const char16_t unit = text[*cursor];
        ++*cursor;
        if (unit == u'\n')
            break;
        line.push_back(unit);
        // A back-quote joins the unit after it, so a colour code is measured with what it colours
        // and never split between lines.
        if (*cursor < text.size() && text[*cursor] == u'`') {
            line.push_back(u'`');
            ++*cursor;
            continue;
        }

        const float width = AdvancePen(line, scale, &run);
        if (width > bounds.x) {
            if (breakAt > 0) {
                line.resize(breakAt);
                *cursor = lineStart + breakAt + 1;
            } else if (groupStart > 0) {
                line.resize(groupStart);
                *cursor = lineStart + groupStart;
            }
            // Otherwise the first units alone are wider than the bounds; they stay on this line so
            // that the wrap always moves on.
            break;
        }
        *widest = std::max(*widest, width);
        if (*cursor < text.size() && text[*cursor] == u' ')
            breakAt = line.size();
        groupStart = line.size();
    }
    return line;
}
