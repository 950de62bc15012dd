// The progress bar; see ProgressBarComponent.h.
#include "engine/gui/ProgressBarComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Easing.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

// At this alpha or below OnRender returns early, and "visualProgress" is not updated either.
constexpr float kBarMinVisibleAlpha = 0.01f;
constexpr uint32_t kTypeHorizontal = 0;
constexpr uint32_t kTypeVerticalFromBottom = 1;
// The easing kinds the bar knows; any other value is linear.
constexpr uint32_t kLastEasingKind = 3;
constexpr uint32_t kInvisibleWhite = 0xFFFFFF00u;

}  // namespace

ProgressBarComponent::ProgressBarComponent()
{
    SetName("ProgressBar");
}

// Starts the bar afresh, with no image and a slide beginning at 0. Handlers that read the progress
// Variants are connected at the end, when all of these are fetched.
void ProgressBarComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_interpolationStart = 0.0f;
    m_lastSetTick = 0;
    m_pImage = nullptr;
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pType = GetVarWithDefault("type", VariantFromUint32(kTypeHorizontal));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    GuiConnectChange(m_pScale2d, this, &ProgressBarComponent::OnScaleChanged);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &ProgressBarComponent::OnRender);
    m_pInterpolationTimeMS = GetVarWithDefault("interpolationTimeMS", VariantFromUint32(1000));
    m_pInterpolation = GetVarWithDefault("interpolation", VariantFromUint32(1));
    m_pBorderColor = GetVarWithDefault("borderColor", VariantFromUint32(kInvisibleWhite));
    m_pBackgroundColor = GetVarWithDefault("backgroundColor", VariantFromUint32(kInvisibleWhite));
    m_pProgress = GetVarWithDefault("progress", VariantFromFloat(0.0f));
    m_pVisualProgress = GetVarWithDefault("visualProgress", VariantFromFloat(0.0f));
    m_pProgressOfLastSet = GetVarWithDefault("progressOfLastSet", VariantFromFloat(0.0f));
    Variant* fileName = GetVar("fileName");
    m_pFlipX = GetVarWithDefault("flipX", VariantFromUint32(0));
    m_pFlipY = GetVarWithDefault("flipY", VariantFromUint32(0));
    m_pDrawIfZero = GetVar("drawIfZero");
    // Unlike the defaults above this overwrites an existing value, so "drawIfZero" has to be set
    // after the component is added.
    m_pDrawIfZero->SetInt32(0);
    GuiConnectChange(fileName, this, &ProgressBarComponent::OnFileNameChanged);
    GuiConnectChange(m_pProgress, this, &ProgressBarComponent::OnProgressChanged);
    GuiConnectChange(m_pVisualProgress, this, &ProgressBarComponent::OnVisualProgressChanged);
}

// How much of the slide from m_interpolationStart to the target is done, from 0 to 1. With a time
// of 1000, 250 ms after the last set gives t = 0.25, which is then eased.
float ProgressBarComponent::GetEasedFraction() const
{
    const uint32_t duration = m_pInterpolationTimeMS->GetUint32();
    // No slide time: the bar shows the new value at once instead of dividing by zero.
    if (duration == 0)
        return 1.0f;
    const int32_t elapsed = static_cast<int32_t>(GetGuiTick(TIMER_GAME) - m_lastSetTick);
    // The clamp holds the bar at its target once the time is over, and counts a negative elapsed
    // time as 0.
    const float t = std::clamp(static_cast<float>(elapsed) / static_cast<float>(duration), 0.0f, 1.0f);
    const uint32_t kind = m_pInterpolation->GetUint32();
    return kind <= kLastEasingKind ? EaseProgress(t, static_cast<int>(kind)) : t;
}

// Starts the new slide from what the bar shows now, so it does not jump. "progress" already holds
// the new value, so the old target comes from "progressOfLastSet". Halfway, at an eased 0.5, from
// 0 to 1, a change to 0.2 slides from 0.5 to 0.2.
void ProgressBarComponent::OnProgressChanged(Variant* progress)
{
    const float from = m_pProgressOfLastSet->GetFloat();
    m_interpolationStart += (from - m_interpolationStart) * GetEasedFraction();
    m_pProgressOfLastSet->SetQuietly(VariantFromFloat(progress->GetFloat()));
    // Must come after GetEasedFraction, which measures the old slide from the previous tick.
    m_lastSetTick = GetGuiTick(TIMER_GAME);
}

// Ends any slide: with the start equal to "progress" there is no distance left, so the bar shows
// "progress" from the next draw on.
void ProgressBarComponent::OnVisualProgressChanged(Variant*)
{
    m_interpolationStart = m_pProgress->GetFloat();
    m_lastSetTick = GetGuiTick(TIMER_GAME);
}

bool ProgressBarComponent::HasLoadedImage() const
{
    return m_pImage && m_pImage->HasPicture();
}

// Needs a non-null m_pImage; both callers check that first.
void ProgressBarComponent::SizeFromImage()
{
    const CL_Vec2<float> scale = m_pScale2d->GetVector2();
    m_pSize2d->SetQuietly(
        VariantFromVector2({m_pImage->GetFrameWidth() * scale.x, m_pImage->GetFrameHeight() * scale.y}));
}

// The image comes from the resource manager and is not deleted here. Without a manager it becomes
// null and OnRender draws the plain bar.
void ProgressBarComponent::OnFileNameChanged(Variant* fileName)
{
    ResourceManager* resources = GetResourceManager();
    m_pImage = resources ? resources->GetSurfaceAnim(fileName->GetString(), true) : nullptr;
    if (m_pImage)
        SizeFromImage();
}

void ProgressBarComponent::OnScaleChanged(Variant*)
{
    if (HasLoadedImage())
        SizeFromImage();
}

// Draws either the image or the plain bar, cut to the share that the slide has reached. A share of
// 1 fills the whole length.
void ProgressBarComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    if (alpha <= kBarMinVisibleAlpha)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> origin = offset + m_pPos2d->GetVector2();
    const float shown =
        m_interpolationStart + (m_pProgress->GetFloat() - m_interpolationStart) * GetEasedFraction();
    // Only an exact 0 hides the bar, background and border included, unless "drawIfZero" is set.
    if (shown == 0.0f && m_pDrawIfZero->GetInt32() == 0)
        return;
    // Set quietly, because OnVisualProgressChanged would otherwise end the slide at the first
    // draw.
    m_pVisualProgress->SetQuietly(VariantFromFloat(shown));

    const uint32_t colorMod = m_pColorMod->GetUint32();
    const uint32_t fill = CombineColors(m_pColor->GetUint32(), colorMod, alpha);
    const uint32_t border = CombineColors(m_pBorderColor->GetUint32(), colorMod, alpha);
    const uint32_t background = CombineColors(m_pBackgroundColor->GetUint32(), colorMod, alpha);
    const uint32_t type = m_pType->GetUint32();
    // Only one axis shrinks. Any type other than horizontal is vertical.
    const float fx = type == kTypeHorizontal ? shown : 1.0f;
    const float fy = type == kTypeHorizontal ? 1.0f : shown;

    // The image is cut, not squeezed: source and destination have the same size, so a frame 200
    // wide at 0.25 shows its left 50 pixels. Background, border and flips belong to the plain bar
    // only.
    if (HasLoadedImage()) {
        const float width = fx * m_pImage->GetFrameWidth();
        const float height = fy * m_pImage->GetFrameHeight();
        CL_Rect<float> destination(origin.x, origin.y, origin.x + width, origin.y + height);
        m_pImage->BlitEx(destination, CL_Rect<float>(0.0f, 0.0f, width, height), fill);
        return;
    }

    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    const CL_Rect<float> whole(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
    // The frame around the whole box is drawn only with a visible background; without one, only
    // the filled part gets a border.
    if (ColorAlpha(background) != 0) {
        DrawFilledRectFromRect(whole, background);
        if (ColorAlpha(border) != 0)
            DrawRectFromRect(whole, border, 1.0f);
    }
    // Starts at the left or top edge; the cases below move the fill to the opposite edge.
    CL_Rect<float> filled(origin.x, origin.y, origin.x + fx * size.x, origin.y + fy * size.y);
    if (type == kTypeVerticalFromBottom && m_pFlipY->GetUint32() == 0) {
        // With y 100, height 40 and a share of 0.25, the fill runs from 130 to 140 and grows
        // upwards. "flipY" leaves it growing down from the top.
        filled.bottom = origin.y + size.y;
        filled.top = origin.y + size.y - fy * size.y;
    } else if (type == kTypeHorizontal && m_pFlipX->GetUint32() == 1) {
        // The right edge stays fixed and the fill grows to the left.
        filled.right = origin.x + size.x;
        filled.left = origin.x + size.x - fx * size.x;
    }
    if (ColorAlpha(fill) != 0)
        DrawFilledRectFromRect(filled, fill);
    // Drawn last, so the fill does not cover the border.
    if (ColorAlpha(border) != 0)
        DrawRectFromRect(filled, border, 1.0f);
}
