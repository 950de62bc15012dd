// Draws one line of text ("text", UTF-8) with application font "font" at the scale "scale2d".x,
// its upper-left corner at "pos2d" plus "textOffset". The entity's "size2d" follows the measured
// text whenever the text, the font or the scale changes. Style 0 draws a drop shadow in
// "shadowColor" 2 pixels right and down first; style 1 sets the letters on a standing sine wave
// of height "effectPower"; "rotation" turns the text about "pos2d"; "disabled" dims it to at most
// half opacity.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>

#include <memory>

class Variant;
class VariantList;

class TextRenderComponent : public EntityComponent {
public:
    TextRenderComponent();
    void OnAdd(Entity* entity) override;

private:
    void UpdateSizeFromText(Variant* changed);
    void OnFontOrScaleChanged(Variant* changed);
    void OnRender(VariantList* list);
    void DrawWaveText(const CL_Vec2<float>& textPos, float scale, uint32_t color);

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pRotation = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pVisible = nullptr;
    Variant* m_pDisabled = nullptr;
    Variant* m_pShadowColor = nullptr;
    Variant* m_pTextOffset = nullptr;
    Variant* m_pEffectPower = nullptr;
    Variant* m_pStyle = nullptr;
    Variant* m_pText = nullptr;
    Variant* m_pFont = nullptr;
};

std::unique_ptr<TextRenderComponent> MakeTextRenderComponent();
