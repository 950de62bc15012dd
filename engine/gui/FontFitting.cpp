// Font fitting; see FontFitting.h. A font without a line height, or text without a width, cannot
// be fitted: the divisions by them are skipped and the answer is font 0 at scale 1.
#include "engine/gui/FontFitting.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"

namespace {

constexpr uint32_t kSmallFont = 0;
constexpr uint32_t kLargeFont = 1;

float LineHeightOf(uint32_t fontId)
{
    HXFont* font = GetGuiFont(fontId);
    return font ? font->GetLineHeight(1.0f) : 0.0f;
}

float TextWidthOf(uint32_t fontId, const std::string& text)
{
    HXFont* font = GetGuiFont(fontId);
    return font ? font->MeasureText(text, 1.0f).x : 0.0f;
}

// Scale `wanted` / `measured` of font 0, or of font 1 when font 0 would grow above 1.
void FitByMeasure(uint32_t* fontIdOut, float* scaleOut, float wanted, float (*measure)(uint32_t, const std::string&),
                  const std::string& text)
{
    *fontIdOut = kSmallFont;
    *scaleOut = 1.0f;
    const float small = measure(kSmallFont, text);
    if (small <= 0.0f)
        return;
    *scaleOut = wanted / small;
    if (*scaleOut <= 1.0f)
        return;
    const float large = measure(kLargeFont, text);
    if (large <= 0.0f)
        return;
    *fontIdOut = kLargeFont;
    *scaleOut = wanted / large;
}

float LineHeightMeasure(uint32_t fontId, const std::string&)
{
    return LineHeightOf(fontId);
}

}  // namespace

void FitFontToPixelHeight(uint32_t* fontIdOut, float* scaleOut, float pixels)
{
    if (!fontIdOut || !scaleOut)
        return;
    if (!GetBaseApp()) {
        *fontIdOut = kSmallFont;
        return;
    }
    FitByMeasure(fontIdOut, scaleOut, pixels, LineHeightMeasure, std::string());
}

void FitFontToLinesPerScreenHeight(uint32_t* fontIdOut, float* scaleOut, float lines)
{
    FitFontToPixelHeight(fontIdOut, scaleOut, GetScreenHeightF() / lines);
}

void FitFontToTextWidth(uint32_t* fontIdOut, float* scaleOut, const std::string& text, float width)
{
    if (!fontIdOut || !scaleOut)
        return;
    if (!GetBaseApp()) {
        *fontIdOut = kSmallFont;
        return;
    }
    FitByMeasure(fontIdOut, scaleOut, width, TextWidthOf, text);
}

float ClampFontScaleToLinesPerScreenHeight(uint32_t fontId, float scale, float lines)
{
    if (!GetBaseApp())
        return 1.0f;
    const float lineHeight = LineHeightOf(fontId) * scale;
    if (lineHeight <= 0.0f)
        return scale;
    const float fitting = GetScreenHeightF() / lineHeight;
    return lines <= fitting ? scale : fitting / lines;
}

float GetFontScaleForLinesPerScreenHeight(uint32_t fontId, float lines)
{
    if (!GetBaseApp())
        return 0.0f;
    const float lineHeight = LineHeightOf(fontId);
    if (lineHeight <= 0.0f || lines == 0.0f)
        return 1.0f;
    return GetScreenHeightF() / lines / lineHeight;
}
