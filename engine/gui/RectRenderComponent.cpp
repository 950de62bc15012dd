// The rectangle component; see RectRenderComponent.h.
#include "engine/gui/RectRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

constexpr float kMinVisibleAlpha = 0.01f;
constexpr uint32_t kStyleBevel = 1;
constexpr uint32_t kStyleOutlineOnly = 2;
constexpr uint32_t kStyleFrameOnly = 3;
constexpr int32_t kBorderFrames = 3;
constexpr float kBevelShade = 0.4f;
constexpr uint32_t kBevelDark = MakeColor(0, 0, 0, 255);

}  // namespace

RectRenderComponent::RectRenderComponent()
{
    SetName("RectRender");
}

void RectRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    entity->GetVarWithDefault("rotation", VariantFromFloat(0.0f));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &RectRenderComponent::OnRender);
    m_pBorderColor = GetVarWithDefault("borderColor", VariantFromUint32(0xFFFFFF00u));
    m_pVisualStyle = GetVarWithDefault("visualStyle", VariantFromUint32(0));
    GuiConnectChange(GetVar("bmpBorderFileName"), this, &RectRenderComponent::OnBorderFileNameChanged);
}

void RectRenderComponent::OnBorderFileNameChanged(Variant* fileName)
{
    m_pBorder = nullptr;
    ResourceManager* resources = GetResourceManager();
    if (fileName->GetString().empty() || !resources)
        return;
    m_pBorder = resources->GetSurfaceAnim(fileName->GetString(), true);
    // The grid belongs to the cached surface: an earlier user of the file may have set it already.
    if (m_pBorder && m_pBorder->GetFramesX() == 1)
        m_pBorder->SetupAnim(kBorderFrames, kBorderFrames);
}

void RectRenderComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    if (!(alpha > kMinVisibleAlpha))
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> pos = m_pPos2d->GetVector2() + offset;
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    if (ColorAlpha(color) == 0)
        return;

    g_globalBatcher.Flush();
    const CL_Rect<float> rect(pos.x, pos.y, pos.x + size.x, pos.y + size.y);
    m_lastDrawnRect = rect;
    if (!m_pBorder) {
        DrawPlain(rect, color);
        return;
    }
    // The frame takes the outline colour at the rectangle's opacity.
    const uint32_t frameAlpha = static_cast<uint32_t>(std::clamp(TruncateToInt(alpha * 255.0f), 0, 255));
    const uint32_t tint = (m_pBorderColor->GetUint32() & ~0xFFu) | frameAlpha;
    DrawFramedRect(rect, color, tint, m_pBorder, true, m_pVisualStyle->GetUint32() == kStyleFrameOnly);
}

void RectRenderComponent::DrawPlain(const CL_Rect<float>& rect, uint32_t color)
{
    const uint32_t style = m_pVisualStyle->GetUint32();
    if (style != kStyleOutlineOnly && style != kStyleFrameOnly)
        DrawFilledRectFromRect(rect, color);
    const uint32_t borderColor = m_pBorderColor->GetUint32();
    if (ColorAlpha(borderColor) != 0)
        DrawRectFromRect(rect, borderColor, 1.0f);
    if (style != kStyleBevel)
        return;
    const uint32_t dark = LerpColor(color, kBevelDark, kBevelShade);
    const uint32_t light = LerpColor(color, kColorWhite, kBevelShade);
    DrawLine(dark, rect.left, rect.bottom, rect.right, rect.bottom);
    DrawLine(dark, rect.right, rect.top, rect.right, rect.bottom);
    DrawLine(light, rect.left, rect.top, rect.left, rect.bottom);
    DrawLine(light, rect.left, rect.top, rect.right, rect.top);
}

std::unique_ptr<RectRenderComponent> MakeRectRenderComponent()
{
    return std::make_unique<RectRenderComponent>();
}
