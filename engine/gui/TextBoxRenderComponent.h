// Draws a block of text word-wrapped to its entity's width ("size2d".x), with application font
// "font" at "fontScale". The text is broken into lines when "text", "font" or the entity's
// "scale2d" changes; each break writes the block's height into "size2d".y (without announcing it)
// and into "totalHeightInPixels", the line count into "totalLines", the widest line into the
// entity's "enclosedSize2d", and calls the entity's "OnSizeChanged". Style 0 draws every line (a
// colour code carries on to the next lines; an optional "shadowColor" shadow); style 1 reveals the
// text one byte per "effectPower" milliseconds. "textAlignment" 5 centres each line.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class HXFont;
class Variant;
class VariantList;

class TextBoxRenderComponent : public EntityComponent {
public:
    TextBoxRenderComponent();
    void OnAdd(Entity* entity) override;

private:
    void RebuildLines(Variant* changed);
    void OnRender(VariantList* list);
    void RenderPlain(HXFont& font, CL_Vec2<float> origin, uint32_t color);
    void RenderTyped(HXFont& font, CL_Vec2<float> origin, uint32_t color);
    // Where a line of the given width starts.
    float LineStart(HXFont& font, const std::string& line, float originX) const;

    std::deque<std::string> m_lines;
    uint32_t m_revealStart = 0;
    uint32_t m_revealedLine = 0;
    uint32_t m_scannedCount = 0;

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pEnclosedSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pTimingSystem = nullptr;
    Variant* m_pFontScale = nullptr;
    Variant* m_pEffectPower = nullptr;
    Variant* m_pStyle = nullptr;
    Variant* m_pTextAlignment = nullptr;
    Variant* m_pText = nullptr;
    Variant* m_pFont = nullptr;
    Variant* m_pShadowColor = nullptr;
};

std::unique_ptr<TextBoxRenderComponent> MakeTextBoxRenderComponent();
