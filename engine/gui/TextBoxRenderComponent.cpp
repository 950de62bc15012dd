// The word-wrapped text component; see TextBoxRenderComponent.h.
#include "engine/gui/TextBoxRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

// Splits the text into lines when it changes and draws the stored lines on each render call,
// either at once or typed out over time. RebuildLines fills m_lines, writes the resulting sizes
// back to the variants and restarts the reveal; OnRender picks RenderPlain or RenderTyped by
// "style". The typed style keeps its progress in m_revealStart, m_revealedLine and m_scannedCount
// between frames. Only changes of "text", "font" and "scale2d" rebuild the lines, so a new width
// or "fontScale" takes effect with the next of those.
constexpr uint32_t kBoxStylePlain = 0;
constexpr uint32_t kStyleTyped = 1;
constexpr uint32_t kTextAlignCentered = 5;
constexpr float kBoxShadowOffset = 2.0f;
constexpr char kColorCodeMark = '`';

}  // namespace

TextBoxRenderComponent::TextBoxRenderComponent()
{
    SetName("TextBoxRender");
}

void TextBoxRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({300.0f, 200.0f}));
    m_pEnclosedSize2d = entity->GetVarWithDefault("enclosedSize2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    // Without an application the box runs on TIMER_GAME.
    const uint32_t timing = GetBaseApp() ? GetBaseApp()->GetActiveTimingSystem() : TIMER_GAME;
    m_pTimingSystem = entity->GetVarWithDefault("timingSystem", VariantFromUint32(timing));
    m_pFontScale = GetVarWithDefault("fontScale", VariantFromFloat(1.0f));
    m_pEffectPower = GetVarWithDefault("effectPower", VariantFromFloat(30.0f));
    m_pStyle = GetVarWithDefault("style", VariantFromUint32(kBoxStylePlain));
    m_pTextAlignment = GetVarWithDefault("textAlignment", VariantFromUint32(0));
    m_pText = GetVar("text");
    m_pFont = GetVarWithDefault("font", VariantFromUint32(0));
    m_pShadowColor = GetVarWithDefault("shadowColor", VariantFromUint32(0));

    // Connected after the variants are cached, because RebuildLines reads the font scale, the size
    // and the timing system through them.
    GuiConnectChange(m_pText, this, &TextBoxRenderComponent::RebuildLines);
    GuiConnectChange(m_pFont, this, &TextBoxRenderComponent::RebuildLines);
    GuiConnectChange(m_pScale2d, this, &TextBoxRenderComponent::RebuildLines);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &TextBoxRenderComponent::OnRender);
}

// The width of "size2d" is the wrapping width and is kept; its height is an output, replaced by
// line count x line height, so 3 lines of 20 give 60. Without a font there are no lines, and the
// height and enclosed size become 0.
void TextBoxRenderComponent::RebuildLines(Variant*)
{
    m_lines.clear();
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    const float fontScale = m_pFontScale->GetFloat();
    CL_Vec2<float> enclosed(0.0f, 0.0f);
    if (font)
        font->MeasureTextAndAddByLinesIntoDeque(m_pSize2d->GetVector2(), m_pText->GetString(), &m_lines, fontScale,
                                                &enclosed);
    m_pEnclosedSize2d->SetVector2(enclosed);

    // Restarts the typed reveal from the first byte. The three values belong together: an old line
    // index or scan count would not fit the new lines.
    m_revealStart = GetGuiTick(m_pTimingSystem->GetUint32());
    m_revealedLine = 0;
    m_scannedCount = 0;

    const float lineHeight = font ? font->GetLineHeight(fontScale) : 0.0f;
    const float height = lineHeight * static_cast<float>(m_lines.size());
    GetVar("totalHeightInPixels")->SetFloat(height);
    GetVar("totalLines")->SetUint32(static_cast<uint32_t>(m_lines.size()));
    // Whatever lays the entity out hears of the new height through "OnSizeChanged" below.
    m_pSize2d->SetQuietly(VariantFromVector2({m_pSize2d->GetVector2().x, height}));

    if (Entity* entity = GetParent()) {
        VariantList list = VariantListFromOne(VariantFromEntity(entity));
        entity->GetFunction("OnSizeChanged")->Call(&list);
    }
}

float TextBoxRenderComponent::LineStart(HXFont& font, const std::string& line, float originX) const
{
    if (m_pTextAlignment->GetUint32() != kTextAlignCentered)
        return originX;
    const float width = font.MeasureText(line, m_pFontScale->GetFloat()).x;
    return originX + (m_pSize2d->GetVector2().x - width) * 0.5f;
}

void TextBoxRenderComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    // Nothing would be visible, so the font lookup and the drawing are skipped.
    if (alpha <= 0.0f)
        return;
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    if (!font)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> origin = offset + m_pPos2d->GetVector2();
    // The box starts right of the screen edge, so no part of it can show.
    if (origin.x > static_cast<float>(GetScreenWidth()))
        return;
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    switch (m_pStyle->GetUint32()) {
    case kBoxStylePlain: RenderPlain(*font, origin, color); break;
    case kStyleTyped: RenderTyped(*font, origin, color); break;
    // Any other style value draws nothing.
    default: break;
    }
}

void TextBoxRenderComponent::RenderPlain(HXFont& font, CL_Vec2<float> origin, uint32_t color)
{
    const float scale = m_pFontScale->GetFloat();
    const float lineHeight = font.GetLineHeight(scale);
    const float viewHeight = GetProjectionHeight();
    const uint32_t shadowSource = m_pShadowColor->GetUint32();
    // The shadow takes the text's final alpha, so both fade together: an alpha byte of 128 gives a
    // factor of about 0.5.
    const uint32_t shadow = CombineColors(shadowSource, kColorWhite, static_cast<float>(ColorAlpha(color)) / 255.0f);
    // One colour state for the whole block, so a colour code acts on the lines after it too.
    HXFontStateStack states;
    float y = origin.y;
    for (const std::string& line : m_lines) {
        if (y + lineHeight < 0.0f) {
            // A line above the screen is not drawn, but its colour codes still have to reach the
            // lines below it.
            font.ApplyColorCodes(line, color, &states);
        } else {
            if (y > viewHeight)
                return;
            const float x = LineStart(font, line, origin.x);
            // A shadow colour of 0 means no shadow. It is drawn first so that the text lies over
            // it, 2 units right and down.
            if (shadowSource != 0)
                font.DrawScaled(x + kBoxShadowOffset, y + kBoxShadowOffset, line, scale, shadow);
            font.DrawScaledUnicode(x, y, line, scale, color, &states);
        }
        y += lineHeight;
    }
}

// "effectPower" is the time per byte in milliseconds: at the default 30, 900 ms after the start 30
// bytes are due. The lines use them up in order, so with lines of 10 and 12 bytes and 15 due, the
// first is drawn whole and the second shows 5 bytes.
void TextBoxRenderComponent::RenderTyped(HXFont& font, CL_Vec2<float> origin, uint32_t color)
{
    const float msPerByte = m_pEffectPower->GetFloat();
    const float scale = m_pFontScale->GetFloat();
    const float lineHeight = font.GetLineHeight(scale);
    const float viewHeight = GetProjectionHeight();
    const uint32_t elapsed = GetGuiTick(m_pTimingSystem->GetUint32()) - m_revealStart;
    // A pace of 0 (or less) shows the whole text at once instead of dividing by it.
    size_t shown = SIZE_MAX;
    if (msPerByte > 0.0f)
        shown = static_cast<size_t>(static_cast<double>(elapsed) / msPerByte);

    float y = origin.y;
    for (size_t index = 0; index < m_lines.size() && y <= viewHeight; ++index) {
        const std::string& line = m_lines[index];
        if (line.size() < shown) {
            // A line above the screen is not drawn but still uses up its bytes, so scrolling the
            // box does not change how far the text has come.
            shown -= line.size();
            if (y + lineHeight >= 0.0f)
                font.DrawScaledUnicode(LineStart(font, line, origin.x), y, line, scale, color);
            y += lineHeight;
            continue;
        }
        // From here on shown is at most the line's length, which keeps line[j] below in range. A
        // newly reached line is scanned from its first byte.
        if (index > m_revealedLine) {
            m_revealedLine = static_cast<uint32_t>(index);
            m_scannedCount = 0;
        }
        // The two bytes of a colour code take no reveal time.
        for (size_t j = m_scannedCount; j < shown; ++j) {
            if (line[j] == kColorCodeMark && (j == 0 || line[j - 1] != kColorCodeMark))
                m_revealStart -= static_cast<uint32_t>(2.0f * msPerByte);
        }
        // The maximum keeps the count from falling, which would let marks be counted again.
        m_scannedCount = static_cast<uint32_t>(std::max<size_t>(m_scannedCount, shown));
        const std::string part = line.substr(0, shown);
        font.DrawScaledUnicode(LineStart(font, part, origin.x), y, part, scale, color);
        // The bytes due end in this line, so the lines after it stay hidden.
        return;
    }
}

std::unique_ptr<TextBoxRenderComponent> MakeTextBoxRenderComponent()
{
    return std::make_unique<TextBoxRenderComponent>();
}
