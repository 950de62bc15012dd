// The text label component; see TextRenderComponent.h.
#include "engine/gui/TextRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr uint32_t kStylePlain = 0;
constexpr uint32_t kStyleWave = 1;
constexpr float kShadowOffset = 2.0f;
constexpr float kDisabledAlpha = 0.5f;
// Pixels of screen x per radian of the wave.
constexpr float kWaveLength = 35.0f;

}  // namespace

TextRenderComponent::TextRenderComponent()
{
    SetName("TextRender");
}

void TextRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pRotation = entity->GetVarWithDefault("rotation", VariantFromFloat(0.0f));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pShadowColor = GetVarWithDefault("shadowColor", VariantFromUint32(0));
    m_pTextOffset = GetVarWithDefault("textOffset", VariantFromVector2({0.0f, 0.0f}));
    m_pEffectPower = GetVarWithDefault("effectPower", VariantFromFloat(8.0f));
    m_pStyle = GetVarWithDefault("style", VariantFromUint32(kStylePlain));
    m_pText = GetVar("text");
    GuiConnectChange(m_pText, this, &TextRenderComponent::UpdateSizeFromText);
    m_pFont = GetVarWithDefault("font", VariantFromUint32(0));
    GuiConnectChange(m_pFont, this, &TextRenderComponent::OnFontOrScaleChanged);
    GuiConnectChange(m_pScale2d, this, &TextRenderComponent::OnFontOrScaleChanged);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &TextRenderComponent::OnRender);
}

void TextRenderComponent::UpdateSizeFromText(Variant*)
{
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    if (!font)
        return;
    const CL_Rect<float> bounds = font->MeasureTextRect(m_pText->GetString(), m_pScale2d->GetVector2().x);
    m_pSize2d->SetVector2({bounds.right - bounds.left, bounds.bottom - bounds.top});
}

void TextRenderComponent::OnFontOrScaleChanged(Variant* changed)
{
    UpdateSizeFromText(changed);
}

void TextRenderComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    if (alpha <= 0.0f || m_pVisible->GetUint32() == 0)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> pivot = m_pPos2d->GetVector2() + offset;
    const CL_Vec2<float> textPos = pivot + m_pTextOffset->GetVector2();
    if (textPos.y < -m_pSize2d->GetVector2().y || textPos.y > GetProjectionHeight())
        return;

    const float rotation = m_pRotation->GetFloat();
    if (rotation != 0.0f)
        g_globalBatcher.Flush();
    SetRotationTransform(rotation, pivot);

    const float opacity = m_pDisabled->GetUint32() != 0 ? std::min(alpha, kDisabledAlpha) : alpha;
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), opacity);
    const float scale = m_pScale2d->GetVector2().x;
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    const std::string& text = m_pText->GetString();
    const uint32_t style = m_pStyle->GetUint32();
    if (font && style == kStylePlain) {
        const uint32_t shadow = CombineColors(m_pShadowColor->GetUint32(), kColorWhite, opacity);
        font->DrawScaled(textPos.x + kShadowOffset, textPos.y + kShadowOffset, text, scale, shadow);
        font->DrawScaledUnicode(textPos.x, textPos.y, text, scale, color);
    } else if (font && style == kStyleWave) {
        DrawWaveText(textPos, scale, color);
    }

    if (rotation != 0.0f)
        g_globalBatcher.Flush();
}

void TextRenderComponent::DrawWaveText(const CL_Vec2<float>& textPos, float scale, uint32_t color)
{
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    const float screenWidth = static_cast<float>(GetScreenWidth());
    const float power = m_pEffectPower->GetFloat();
    float x = textPos.x;
    for (const char byte : m_pText->GetString()) {
        const std::string letter(1, byte);
        const CL_Rect<float> bounds = font->MeasureTextRect(letter, scale);
        const float width = bounds.right - bounds.left;
        if (x + width < 0.0f) {
            x += width;
            continue;
        }
        font->DrawScaledUnicode(x, textPos.y + power * std::sin(x / kWaveLength), letter, scale, color);
        x += width;
        if (x > screenWidth)
            return;
    }
}

std::unique_ptr<TextRenderComponent> MakeTextRenderComponent()
{
    return std::make_unique<TextRenderComponent>();
}
