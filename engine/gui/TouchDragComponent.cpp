// The drag handle; see TouchDragComponent.h.
#include "engine/gui/TouchDragComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/TouchHandlerComponent.h"

#include <utility>

namespace {

constexpr uint32_t kTapMs = 150;

TouchTrackInfo* DragTouchOf(uint32_t finger)
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetTouch(static_cast<int>(finger)) : nullptr;
}

}  // namespace

TouchDragComponent::TouchDragComponent()
{
    SetName("TouchDrag");
}

TouchDragComponent::~TouchDragComponent()
{
    if (m_trackedFinger < 0)
        return;
    if (TouchTrackInfo* touch = DragTouchOf(static_cast<uint32_t>(m_trackedFinger)))
        touch->MarkHandled(false, nullptr);
}

void TouchDragComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_lastPos = {-1.0f, -1.0f};
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pSwapXAndY = GetVarWithDefault("swapXAndY", VariantFromUint32(0));
    m_pReverseX = GetVarWithDefault("reverseX", VariantFromUint32(0));
    m_pReverseY = GetVarWithDefault("reverseY", VariantFromUint32(0));
    GetVarWithDefault("visualStyle", VariantFromUint32(0));
    GetFunction("OnTouchDragUpdate");
    GetFunction("OnTapToggleUpdate");
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pTouchPadding = entity->GetVarWithDefault("touchPadding", VariantFromRect({}));
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &TouchDragComponent::OnInput);
}

void TouchDragComponent::ShiftLastPos(const CL_Vec2<double>& step)
{
    m_lastPos.x = static_cast<float>(static_cast<double>(m_lastPos.x) + step.x);
    m_lastPos.y = static_cast<float>(static_cast<double>(m_lastPos.y) + step.y);
}

void TouchDragComponent::OnInput(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> pos = list->Get(1).GetVector2();
    const uint32_t finger = list->Get(2).GetType() == kVariantUint32 ? list->Get(2).GetUint32() : 0;
    switch (GetInputMessageType(list)) {
    case MESSAGE_TYPE_GUI_CLICK_START: {
        if (m_pDisabled->GetUint32() != 0 || m_trackedFinger >= 0)
            return;
        const CL_Rect<float> rect =
            GetTouchHitRect(m_pPos2d->GetVector2(), m_pSize2d->GetVector2(), m_pTouchPadding->GetRect());
        TouchTrackInfo* touch = DragTouchOf(finger);
        if (!rect.Contains(pos) || !touch || touch->WasHandled())
            return;
        touch->MarkHandled(true, nullptr);
        CallEntityFunction("OnOverStart", pos, finger);
        m_lastPos = pos;
        m_trackedFinger = static_cast<int32_t>(finger);
        m_pressTime = GetGuiTick(GetTiming());
        return;
    }
    case MESSAGE_TYPE_GUI_CLICK_END:
        EndDrag(pos, finger);
        if (tapToggleEnabled && GetGuiTick(GetTiming()) - m_pressTime < kTapMs)
            SendStep(pos, "OnTapToggleUpdate");
        return;
    case MESSAGE_TYPE_GUI_CLICK_MOVE:
        if (m_pDisabled->GetUint32() != 0)
            EndDrag(pos, finger);
        else if (m_trackedFinger == static_cast<int32_t>(finger))
            SendStep(pos, "OnTouchDragUpdate");
        return;
    default: return;
    }
}

void TouchDragComponent::EndDrag(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_trackedFinger != static_cast<int32_t>(finger))
        return;
    CallEntityFunction("OnOverEnd", pos, finger);
    m_trackedFinger = -1;
}

void TouchDragComponent::SendStep(const CL_Vec2<float>& pos, const char* functionName)
{
    CL_Vec2<float> step = pos - m_lastPos;
    m_lastPos = pos;
    if (m_pSwapXAndY->GetUint32() != 0)
        std::swap(step.x, step.y);
    if (m_pReverseX->GetUint32() != 0)
        step.x = -step.x;
    if (m_pReverseY->GetUint32() != 0)
        step.y = -step.y;
    VariantList list = VariantListFromTwo(VariantFromComponent(this), VariantFromVector2(step));
    GetFunction(functionName)->Call(&list);
}

void TouchDragComponent::CallEntityFunction(const char* name, const CL_Vec2<float>& pos, uint32_t finger)
{
    VariantList list =
        VariantListFromThree(VariantFromVector2(pos), VariantFromEntity(GetParent()), VariantFromUint32(finger));
    GetParent()->GetFunction(name)->Call(&list);
}

std::unique_ptr<TouchDragComponent> MakeTouchDragComponent()
{
    return std::make_unique<TouchDragComponent>();
}
