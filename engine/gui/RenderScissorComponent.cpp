// The render scissor; see RenderScissorComponent.h.
#include "engine/gui/RenderScissorComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"

#include <algorithm>
#include <cmath>

namespace {

// The clip reaches this far past the entity's right edge.
constexpr float kRightMargin = 12.0f;
constexpr float kLargestCoordinate = 65535.0f;

// A coordinate of the scissor stack: truncated toward zero, within 0..65535.
uint16_t ToScissorCoordinate(float value)
{
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint16_t>(std::trunc(std::min(value, kLargestCoordinate)));
}

}  // namespace

RenderScissorComponent::RenderScissorComponent()
{
    SetName("RenderScissor");
}

void RenderScissorComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    entity->IncrementFilterCount();
    GuiConnectFunction(entity->GetFunction("FilterOnRender"), this, &RenderScissorComponent::OnFilterRender);
    GuiConnectFunction(entity->GetFunction("PostOnRender"), this, &RenderScissorComponent::OnPostRender);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    entity->GetVarWithDefault("alignment", VariantFromUint32(0));
    entity->GetVarWithDefault("ScissorMode", VariantFromUint32(0));
}

void RenderScissorComponent::OnRemove()
{
    GetParent()->DecrementFilterCount();
    EntityComponent::OnRemove();
}

void RenderScissorComponent::OnFilterRender(VariantList* list)
{
    g_globalBatcher.Flush();
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>();
    const CL_Vec2<float> pos = m_pPos2d->GetVector2();
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    const float left = offset.x + pos.x;
    const float top = offset.y + pos.y;
    const uint16_t x = ToScissorCoordinate(left);
    const uint16_t y = ToScissorCoordinate(top);
    const uint16_t right = ToScissorCoordinate(left + size.x + kRightMargin);
    const uint16_t bottom = ToScissorCoordinate(top + size.y);
    PushScissor(PackScissor(x, y, static_cast<uint16_t>(std::max(right, x) - x),
                            static_cast<uint16_t>(std::max(bottom, y) - y)));
    ++m_pushed;
}

void RenderScissorComponent::OnPostRender(VariantList*)
{
    g_globalBatcher.Flush();
    if (m_pushed == 0)
        return;
    --m_pushed;
    PopScissor();
}

std::unique_ptr<RenderScissorComponent> MakeRenderScissorComponent()
{
    return std::make_unique<RenderScissorComponent>();
}
