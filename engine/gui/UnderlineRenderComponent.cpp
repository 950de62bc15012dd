// The underline component; see UnderlineRenderComponent.h.
#include "engine/gui/UnderlineRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ColorUtils.h"

UnderlineRenderComponent::UnderlineRenderComponent()
{
    SetName("UnderlineRender");
}

void UnderlineRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pRotation = entity->GetVarWithDefault("rotation", VariantFromFloat(0.0f));
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &UnderlineRenderComponent::OnRender);
}

void UnderlineRenderComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    if (!(alpha > 0.0f))
        return;
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> pos = offset + m_pPos2d->GetVector2();
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    const float lineY = pos.y + size.y + 1.0f;
    DrawLine(color, pos.x, lineY, pos.x + size.x, lineY, 1.0f, m_pRotation->GetFloat(), pos);
}

std::unique_ptr<UnderlineRenderComponent> MakeUnderlineRenderComponent()
{
    return std::make_unique<UnderlineRenderComponent>();
}
