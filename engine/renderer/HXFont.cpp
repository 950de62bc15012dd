// Loading, drawing and wrapping with the bitmap font. Layout is HXFontLayout's; this file adds the
// file, the glyph texture and the quads.
#include "engine/renderer/HXFont.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/TextConversion.h"
#include "engine/util/FileInstance.h"
#include "engine/util/LayoutUtils.h"

namespace {

// Reads a font file into layout tables and a glyph texture, then draws, measures and wraps text
// with them. Load gives the tables to m_layout and the remaining bytes to m_texture; the draw
// calls meet in DrawUnits, which lets the layout walk the text and turns each glyph it places into
// a textured quad. Colour travels in a stack of states that a caller may pass from one call to the
// next. A lost texture is read again from the font file, on the reload signal or at the next draw,
// and m_reloadFailed keeps a failed read from being repeated every frame.
constexpr uint32_t kColorBits = 0xFFFFFF00u;

// A state's colour with the caller's alpha added to its own. States normally have alpha 0; the
// sum is held at 255 so that it never spills into the red channel.
uint32_t WithAddedAlpha(uint32_t stateColor, uint32_t color)
{
    // Only the alpha of the caller's colour counts here: state 0xFF000000 with colour 0x12345680
    // gives 0xFF000080.
    const uint32_t alpha = std::min<uint32_t>(0xFF, ColorAlpha(stateColor) + ColorAlpha(color));
    return (stateColor & kColorBits) | alpha;
}

}  // namespace

// The old tables are cleared first, so a missing file leaves none behind. If only the texture
// fails, the new tables and file name stay, but no reload is connected and m_reloadFailed holds
// off further tries.
bool HXFont::Load(const std::string& fileName, bool addBasePath)
{
    m_layout.Clear();
    const FileInstance file(fileName, addBasePath);
    if (!file.IsLoaded()) {
        LogMessage("Unable to load font %s", fileName.c_str());
        return false;
    }
    const size_t size = static_cast<size_t>(file.GetSize());
    HXFontFile tables;
    if (!tables.Read(file.GetData(), size, fileName))
        return false;

    m_fileName = fileName;
    m_addBasePath = addBasePath;
    const size_t textureOffset = tables.textureOffset;
    m_layout.SetTables(std::move(tables));

    m_texture.SetTextureType(Surface::kTextureTypeClamp);
    if (!LoadTexture(file.GetData(), size, textureOffset))
        return false;

    // The texture came from memory and has no file of its own: when the render device comes back,
    // the font reads it again from the font file.
    if (RenderAppLink::SurfaceSignal* reload = GetRenderAppLink().reloadSurfaces) {
        // The callback captures this, so the connection must not outlive the font. A returning
        // device clears the earlier failure, which gives the file one new try.
        m_reloadConnection = reload->connect([this] {
            m_reloadFailed = false;
            ReloadTexture();
        });
    }
    return true;
}

bool HXFont::LoadTexture(const uint8_t* data, size_t size, size_t textureOffset)
{
    // The texture runs from its offset to the end of the file: offset 1200 in 5000 bytes leaves
    // 3800. The offset must not exceed the size, since the unsigned subtraction would wrap.
    m_reloadFailed = !m_texture.LoadFileFromMemory(data + textureOffset, size - textureOffset);
    return !m_reloadFailed;
}

void HXFont::ReloadTexture()
{
    // A texture that is still loaded is kept, and a font without a file name has nothing to read
    // from.
    if (m_texture.IsLoaded() || m_fileName.empty())
        return;
    // Set before the file is opened, so the early return and unreadable tables both count as
    // failures; only a successful LoadTexture clears it.
    m_reloadFailed = true;
    const FileInstance file(m_fileName, m_addBasePath);
    if (!file.IsLoaded()) {
        LogMessage("Unable to load font %s", m_fileName.c_str());
        return;
    }
    // The file may have been replaced since: find the texture from its own header again.
    HXFontFile tables;
    const size_t size = static_cast<size_t>(file.GetSize());
    // LoadTexture keeps its own failure (m_reloadFailed), so that no later frame tries again.
    if (tables.Read(file.GetData(), size, m_fileName))
        (void)LoadTexture(file.GetData(), size, tables.textureOffset);
}

void HXFont::RecoverTexture()
{
    if (!m_texture.IsLoaded() && !m_reloadFailed)
        ReloadTexture();
}

// Builds the bottom entry of a colour stack. With colorBitsOnly the alpha is dropped before the
// comparison, so a default colour at any alpha still takes the font's own first state, which must
// exist. Other colours get a state with the code '0'.
HXFontColorState HXFont::InitialState(uint32_t color, bool colorBitsOnly) const
{
    const uint32_t stateColor = colorBitsOnly ? color & kColorBits : color;
    if (stateColor == kDefaultStateColor)
        return m_layout.GetTables().colorStates.front();
    return {stateColor, '0'};
}

template <typename Unit, typename GlyphColor>
void HXFont::DrawUnits(float x, float y, std::basic_string_view<Unit> text, float scale, uint32_t color,
                       HXFontStateStack* stack, RenderBatcher* batcher, GlyphColor glyphColor)
{
    if (!IsLoaded())
        return;
    RecoverTexture();
    HXFontStateStack privateStack;
    // Colour changes made while walking stay in the caller's stack for the next call; the private
    // one ends with this call.
    HXFontStateStack& states = stack ? *stack : privateStack;
    // Drawing 16-bit text starts from the colour's upper 24 bits, drawing bytes from the whole word.
    if (states.empty())
        states.push_front(InitialState(color, std::is_same_v<Unit, char16_t>));
    RenderBatcher& target = batcher ? *batcher : g_globalBatcher;
    m_layout.Walk(text, x, y, scale, states,
                  [&](const HXFontGlyph& glyph, uint32_t code, const CL_Rect<float>& placed,
                      const HXFontStateStack& current) {
                      CL_Rect<float> destination = placed;
                      const CL_Rect<float> source(glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height);
                      target.BlitEx(&m_texture, destination, source, glyphColor(code, current));
                  });
}

// Walks the string byte by byte and paints each glyph in the caller's colour. The states still go
// through the walk, but do not tint these glyphs.
void HXFont::DrawScaled(float x, float y, const std::string& text, float scale, uint32_t color,
                        HXFontStateStack* stack, RenderBatcher* batcher)
{
    DrawUnits(x, y, std::string_view(text), scale, color, stack, batcher,
              [color](uint32_t, const HXFontStateStack&) { return color; });
}

// Decodes the UTF-8 text to 16-bit units first, then colours each glyph from the state on top of
// the stack, with the caller's colour adding its alpha.
void HXFont::DrawScaledUnicode(float x, float y, const std::string& text, float scale, uint32_t color,
                               HXFontStateStack* stack, RenderBatcher* batcher)
{
    const std::u16string units = UTF8ToWide(text);
    DrawUnits(x, y, std::u16string_view(units), scale, color, stack, batcher,
              [color](uint32_t code, const HXFontStateStack& current) {
                  // Characters beyond the byte range are pictures (emoticons) that keep their colours.
                  return WithAddedAlpha(code < 256 ? current.front().color : kDefaultStateColor, color);
              });
}

CL_Vec2<float> HXFont::AlignedPen(float x, float y, const std::string& text, uint32_t alignment, float scale) const
{
    // Top-left text needs no offset, which saves measuring the string.
    if (alignment == kAlignTopLeft)
        return {x, y};
    return CL_Vec2<float>(x, y) - GetAlignmentOffset(alignment, MeasureText(text, scale));
}

void HXFont::DrawAligned(float x, float y, const std::string& text, uint32_t alignment, float scale,
                         uint32_t color, HXFontStateStack* stack, RenderBatcher* batcher)
{
    const CL_Vec2<float> pen = AlignedPen(x, y, text, alignment, scale);
    DrawScaled(pen.x, pen.y, text, scale, color, stack, batcher);
}

void HXFont::DrawAlignedUnicode(float x, float y, const std::string& text, uint32_t alignment, float scale,
                                uint32_t color, HXFontStateStack* stack, RenderBatcher* batcher)
{
    const CL_Vec2<float> pen = AlignedPen(x, y, text, alignment, scale);
    DrawScaledUnicode(pen.x, pen.y, text, scale, color, stack, batcher);
}

// Runs the same walk as a draw but ignores the glyphs, so the stack ends up as if the text had
// been drawn. This lets skipped text still set the colour of what follows. Position and scale are
// placeholders here.
void HXFont::ApplyColorCodes(const std::string& text, uint32_t color, HXFontStateStack* stack) const
{
    if (!stack || !IsLoaded())
        return;
    if (stack->empty())
        stack->push_front(InitialState(color, true));
    m_layout.Walk(std::string_view(text), 0.0f, 0.0f, 1.0f, *stack,
                  [](const HXFontGlyph&, uint32_t, const CL_Rect<float>&, const HXFontStateStack&) {});
}

CL_Vec2<float> HXFont::MeasureText(const std::string& text, float scale) const
{
    // This const method does not reload, so a lost texture gives a zero size until a draw or the
    // reload signal brings it back.
    if (!m_texture.IsLoaded()) {
        LogMessage("Error: Font not loaded!");
        return {};
    }
    return m_layout.Measure(UTF8ToWide(text), scale);
}

CL_Rect<float> HXFont::MeasureTextRect(const std::string& text, float scale) const
{
    const CL_Vec2<float> size = MeasureText(text, scale);
    return {0.0f, 0.0f, size.x, size.y};
}

size_t HXFont::GetCharIndexAtWidth(float width, const std::string& text, float scale) const
{
    return m_layout.GetCharIndexAtWidth(width, text, scale);
}

// outSize must not be null, while lines may be null when only the size is wanted. New lines are
// appended to whatever the deque holds. Empty text gives no lines and a zero size.
void HXFont::MeasureTextAndAddByLinesIntoDeque(const CL_Vec2<float>& bounds, const std::string& text,
                                               std::deque<std::string>* lines, float scale,
                                               CL_Vec2<float>* outSize) const
{
    *outSize = {};
    if (bounds.x == 0.0f) {
        LogError("MeasureTextAndAddByLinesIntoDeque: Can't word wrap with boundsX being 0!");
        return;
    }
    const std::u16string units = UTF8ToWide(text);
    size_t cursor = 0;
    size_t lineCount = 0;
    // Each call moves the cursor past the line it returns, and the loop ends only because of that.
    // The cursor counts 16-bit units, not UTF-8 bytes.
    while (cursor < units.size()) {
        const std::u16string line = m_layout.GetNextWrappedLine(bounds, units, &cursor, scale, &outSize->x);
        if (lines)
            lines->push_back(WideToUTF8(line));
        ++lineCount;
    }
    // The height comes from the line count alone: three lines of height 20 give 60, even if that
    // exceeds bounds.y.
    outSize->y = GetLineHeight(scale) * static_cast<float>(lineCount);
}

void HXFont::GetNextWrappedLine(std::string* line, const CL_Vec2<float>& bounds, const std::u16string& text,
                                size_t* cursor, float scale, float* widest) const
{
    *line = WideToUTF8(m_layout.GetNextWrappedLine(bounds, text, cursor, scale, widest));
}

size_t HXFont::WrapTextToBox(std::string* out, const CL_Vec2<float>& bounds, const std::string& text,
                             int* lineCount, float scale) const
{
    return m_layout.WrapTextToBox(out, bounds, text, lineCount, scale);
}

// The rectangle is both input and output: drawing moves its top down to below the last line, so a
// caller who needs the original must keep a copy. With measureOnly it stays untouched and only
// outSize is written.
void HXFont::DrawWrappedText(CL_Vec2<float>* outSize, CL_Rect<int>* rect, const std::string& text,
                             bool centerLines, bool centerVertically, uint32_t color, float scale, bool measureOnly,
                             uint32_t backgroundColor)
{
    const int32_t width = rect->right - rect->left;
    const int32_t height = rect->bottom - rect->top;
    std::deque<std::string> lines;
    CL_Vec2<float> block;
    MeasureTextAndAddByLinesIntoDeque({static_cast<float>(width), static_cast<float>(height)}, text, &lines, scale,
                                      &block);
    if (measureOnly) {
        *outSize = block;
        return;
    }

    // A block taller than the rectangle gives a negative shift and sticks out at both ends: height
    // 100 and block 140 move the top up by 20.
    if (centerVertically)
        rect->top += (height - static_cast<int32_t>(block.y)) / 2;
    // Must come after the vertical centring and before the loop, which moves rect->top; drawn
    // first, it also lies under the text.
    if (ColorAlpha(backgroundColor) != 0)
        DrawBackground(*rect, block, centerLines, scale, backgroundColor);

    // One stack for all the lines, so a colour opened on one line continues on the next.
    HXFontStateStack states;
    // The advance is cut to whole pixels: at a line height of 20.7 three lines move the top by 60,
    // while the block's height is 62.1.
    const int32_t lineAdvance = static_cast<int32_t>(GetLineHeight(scale));
    for (const std::string& line : lines) {
        int32_t x = rect->left;
        // Each line is centred by its own width: a line of 120 in a width of 200 starts 40 to the
        // right.
        if (centerLines)
            x += (width - static_cast<int32_t>(m_layout.Measure(UTF8ToWide(line), scale).x)) / 2;
        DrawScaledUnicode(static_cast<float>(x), static_cast<float>(rect->top), line, scale, color, &states);
        rect->top += lineAdvance;
    }
    *outSize = block;
}

void HXFont::DrawBackground(const CL_Rect<int>& rect, const CL_Vec2<float>& block, bool centerLines, float scale,
                            uint32_t color) const
{
    // The block's height from the rectangle's top, and a margin on the left and the right of the
    // drawn lines: centred lines are never wider than the block, which is centred with them.
    const float margin = GetLineHeight(scale) / 10.0f;
    // With line height 20 the margin is 2. For a rectangle from 10 to 210 and a centred block of
    // 100, left is 10 - 2 + 50 = 58 and the width 104, which leaves 2 on either side of the text
    // at 60 to 160.
    float left = static_cast<float>(rect.left) - margin;
    if (centerLines)
        left += static_cast<float>((rect.right - rect.left) - static_cast<int32_t>(block.x)) / 2.0f;
    DrawFilledRect(color, left, static_cast<float>(rect.top), block.x + 2.0f * margin, block.y);
}
