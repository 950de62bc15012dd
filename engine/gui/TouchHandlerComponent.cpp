// The touch handler; see TouchHandlerComponent.h.
#include "engine/gui/TouchHandlerComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"

namespace {

constexpr CL_Rect<float> kDefaultTouchPadding(20.0f, 5.0f, 20.0f, 15.0f);

}  // namespace

CL_Rect<float> GetTouchHitRect(const CL_Vec2<float>& pos, const CL_Vec2<float>& size, const CL_Rect<float>& padding)
{
    return {pos.x - padding.left, pos.y - padding.top, pos.x + size.x + padding.right,
            pos.y + size.y + padding.bottom};
}

TouchHandlerComponent::TouchHandlerComponent()
{
    SetName("TouchHandler");
}

void TouchHandlerComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVar("pos2d");
    m_pSize2d = entity->GetVar("size2d");
    m_pTouchPadding = entity->GetVarWithDefault("touchPadding", VariantFromRect(kDefaultTouchPadding));
    m_pTouchOver = entity->GetVarWithDefault("touchOver", VariantFromUint32(0));
    m_pIgnoreTouchesOutsideRect = entity->GetVarWithDefault("ignoreTouchesOutsideRect", VariantFromUint32(0));
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    entity->GetVar("disableTouch");
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &TouchHandlerComponent::OnInput);
    GuiConnectChange(m_pPos2d, this, &TouchHandlerComponent::UpdateTouchRect);
    GuiConnectChange(m_pSize2d, this, &TouchHandlerComponent::UpdateTouchRect);
    GuiConnectChange(m_pTouchPadding, this, &TouchHandlerComponent::UpdateTouchRect);
    UpdateTouchRect(nullptr);
}

void TouchHandlerComponent::UpdateTouchRect(Variant*)
{
    m_touchRect = GetTouchHitRect(m_pPos2d->GetVector2(), m_pSize2d->GetVector2(), m_pTouchPadding->GetRect());
}

void TouchHandlerComponent::OnInput(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> pos = list->Get(1).GetVector2();
    const Variant& fingerItem = list->Get(2);
    const uint32_t finger = fingerItem.GetType() == kVariantUint32 ? list->Get(2).GetUint32() : 0;
    switch (GetInputMessageType(list)) {
    case MESSAGE_TYPE_GUI_CLICK_START: OnClickStart(pos, finger); break;
    case MESSAGE_TYPE_GUI_CLICK_END: OnClickEnd(pos, finger); break;
    case MESSAGE_TYPE_GUI_CLICK_MOVE: OnClickMove(pos, finger); break;
    default: break;
    }
}

void CallTouchFunction(Entity* entity, const char* name, const CL_Vec2<float>& pos, uint32_t finger, bool inside,
                       bool onlyIfPresent)
{
    FunctionObject* function =
        onlyIfPresent ? entity->GetShared()->GetFunctionIfExists(name) : entity->GetFunction(name);
    if (!function)
        return;
    VariantList touch = VariantListFromFour(VariantFromVector2(pos), VariantFromEntity(entity),
                                            VariantFromUint32(finger), VariantFromUint32(inside ? 1 : 0));
    function->Call(&touch);
}

void TouchHandlerComponent::OnClickStart(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_pTouchOver->GetUint32() != 0 || !m_touchRect.Contains(pos))
        return;
    m_pTouchOver->SetUint32(1);
    CallTouchFunction(GetParent(), "OnTouchStart", pos, finger, true);
    CallTouchFunction(GetParent(), "OnOverStart", pos, finger, true);
}

void TouchHandlerComponent::OnClickEnd(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_pTouchOver->GetUint32() == 0)
        return;
    const bool inside = m_touchRect.Contains(pos);
    if (m_pIgnoreTouchesOutsideRect->GetUint32() != 0 && !inside)
        return;
    m_pTouchOver->SetUint32(0);
    CallTouchFunction(GetParent(), "OnOverEnd", pos, finger, inside);
    if (inside)
        CallTouchFunction(GetParent(), "OnTouchEnd", pos, finger, true);
}

void TouchHandlerComponent::OnClickMove(const CL_Vec2<float>& pos, uint32_t finger)
{
    const bool inside = m_touchRect.Contains(pos);
    if (m_pIgnoreTouchesOutsideRect->GetUint32() != 0 && !inside)
        return;
    if (m_pTouchOver->GetUint32() != 0) {
        if (inside) {
            CallTouchFunction(GetParent(), "OnOverMove", pos, finger, true, true);
            return;
        }
        m_pTouchOver->SetUint32(0);
        CallTouchFunction(GetParent(), "OnOverEnd", pos, finger, false);
        return;
    }
    if (!inside)
        return;
    m_pTouchOver->SetUint32(1);
    CallTouchFunction(GetParent(), "OnOverStart", pos, finger, true);
}

std::unique_ptr<TouchHandlerComponent> MakeTouchHandlerComponent()
{
    return std::make_unique<TouchHandlerComponent>();
}
