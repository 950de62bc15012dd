// The arcade touch handler; see TouchHandlerArcadeComponent.h.
#include "engine/gui/TouchHandlerArcadeComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"

#include <cmath>

namespace {

constexpr CL_Rect<float> kArcadeDefaultTouchPadding(20.0f, 5.0f, 20.0f, 15.0f);
// A pinch starts once the finger distance changed by more than this share of the screen diagonal.
constexpr float kPinchThreshold = 0.05f;

TouchTrackInfo* ArcadeTouchOf(int32_t finger)
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetTouch(finger) : nullptr;
}

float Distance(const CL_Vec2<float>& a, const CL_Vec2<float>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TouchHandlerArcadeComponent::TouchHandlerArcadeComponent()
{
    SetName("TouchHandlerArcade");
}

TouchHandlerArcadeComponent::~TouchHandlerArcadeComponent()
{
    if (m_trackedFinger >= 0 && m_pDontClaimOwnerShip && Claims())
        Claim(static_cast<uint32_t>(m_trackedFinger), false);
}

void TouchHandlerArcadeComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pTouchOver = entity->GetVarWithDefault("touchOver", VariantFromUint32(0));
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    entity->GetVarWithDefault("alignment", VariantFromUint32(0));
    m_pTouchPadding = entity->GetVarWithDefault("touchPadding", VariantFromRect(kArcadeDefaultTouchPadding));
    m_pAllowSlideOns = GetVarWithDefault("allowSlideOns", VariantFromUint32(1));
    m_pDontClaimOwnerShip = GetVarWithDefault("dontClaimOwnerShip", VariantFromUint32(0));
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &TouchHandlerArcadeComponent::OnInput);
    GuiConnectChange(m_pPos2d, this, &TouchHandlerArcadeComponent::UpdateTouchRect);
    GuiConnectChange(m_pSize2d, this, &TouchHandlerArcadeComponent::UpdateTouchRect);
    GuiConnectChange(m_pTouchPadding, this, &TouchHandlerArcadeComponent::UpdateTouchRect);
    for (const char* name : {"OnTouchStart", "OnOverStart", "OnOverEnd", "OnTouchEnd", "OnPinchStart", "OnPinchMod",
                             "OnPinchEnd"})
        entity->GetFunction(name);
    UpdateTouchRect(nullptr);
}

void TouchHandlerArcadeComponent::UpdateTouchRect(Variant*)
{
    m_touchRect = GetTouchHitRect(m_pPos2d->GetVector2(), m_pSize2d->GetVector2(), m_pTouchPadding->GetRect());
}

bool TouchHandlerArcadeComponent::Claims() const
{
    return m_pDontClaimOwnerShip->GetUint32() == 0;
}

void TouchHandlerArcadeComponent::Claim(uint32_t finger, bool claim)
{
    if (!Claims())
        return;
    if (TouchTrackInfo* touch = ArcadeTouchOf(static_cast<int32_t>(finger)))
        touch->MarkHandled(claim, claim ? GetParent() : nullptr);
}

void TouchHandlerArcadeComponent::OnInput(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> pos = list->Get(1).GetVector2();
    if (list->Get(2).GetType() != kVariantUint32)
        return;
    const uint32_t finger = list->Get(2).GetUint32();
    const uint32_t type = GetInputMessageType(list);
    if (type > MESSAGE_TYPE_GUI_CLICK_MOVE)
        return;
    const TouchTrackInfo* touch = ArcadeTouchOf(static_cast<int32_t>(finger));
    if (!touch)
        return;
    const bool tracked = m_trackedFinger == static_cast<int32_t>(finger);
    if ((touch->WasHandled() && touch->GetEntityThatHandledIt() != GetParent()) || touch->WasPreHandled()) {
        if (m_pDontClaimOwnerShip->GetUint32() == 1 && tracked)
            Cancel(pos, finger);
        return;
    }
    const bool enabled = m_pDisabled->GetUint32() == 0;
    if (m_trackedFinger < 0 || tracked) {
        switch (type) {
        case MESSAGE_TYPE_GUI_CLICK_END: End(pos, finger); break;
        case MESSAGE_TYPE_GUI_CLICK_MOVE:
            if (enabled)
                Move(pos, finger);
            break;
        default:
            if (enabled)
                Start(pos, finger);
            break;
        }
        return;
    }
    switch (type) {
    case MESSAGE_TYPE_GUI_CLICK_END:
        if (m_secondFinger == static_cast<int32_t>(finger)) {
            m_secondFinger = -1;
            EndPinch();
        }
        break;
    case MESSAGE_TYPE_GUI_CLICK_MOVE:
        if (enabled)
            PinchMove(finger);
        break;
    default:
        if (enabled)
            SecondFingerStart(pos, finger);
        break;
    }
}

void TouchHandlerArcadeComponent::Start(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_pTouchOver->GetUint32() != 0) {
        LogMessage("Ignoring click start because we're already 'down'.  Shouldn't be possible really.");
        return;
    }
    if (!m_touchRect.Contains(pos))
        return;
    if (m_pDontClaimOwnerShip->GetUint32() == 1 && m_trackedFinger == static_cast<int32_t>(finger))
        Cancel(pos, finger);
    Claim(finger, true);
    m_trackedFinger = static_cast<int32_t>(finger);
    m_pTouchOver->SetUint32(1);
    CallTouchFunction(GetParent(), "OnTouchStart", pos, finger, true);
    CallTouchFunction(GetParent(), "OnOverStart", pos, finger, true);
}

void TouchHandlerArcadeComponent::End(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_trackedFinger != static_cast<int32_t>(finger))
        return;
    const bool inside = m_touchRect.Contains(pos);
    m_pTouchOver->SetUint32(0);
    CallTouchFunction(GetParent(), "OnOverEnd", pos, finger, inside);
    if (inside)
        CallTouchFunction(GetParent(), "OnTouchEnd", pos, finger, true);
    ResetFingers();
    EndPinch();
    Claim(finger, false);
}

void TouchHandlerArcadeComponent::Move(const CL_Vec2<float>& pos, uint32_t finger)
{
    const bool inside = m_touchRect.Contains(pos);
    if (m_trackedFinger == static_cast<int32_t>(finger)) {
        if (inside) {
            CallTouchFunction(GetParent(), "OnOverMove", pos, finger, true, true);
            return;
        }
        m_pTouchOver->SetUint32(0);
        CallTouchFunction(GetParent(), "OnOverEnd", pos, finger, false);
        ResetFingers();
        EndPinch();
        Claim(finger, false);
        return;
    }
    if (m_pAllowSlideOns->GetUint32() == 0 || !inside)
        return;
    m_pTouchOver->SetUint32(1);
    Claim(finger, true);
    m_trackedFinger = static_cast<int32_t>(finger);
    CallTouchFunction(GetParent(), "OnTouchStart", pos, finger, true);
    CallTouchFunction(GetParent(), "OnOverStart", pos, finger, true);
}

void TouchHandlerArcadeComponent::Cancel(const CL_Vec2<float>& pos, uint32_t finger)
{
    m_pTouchOver->SetUint32(0);
    CallTouchFunction(GetParent(), "OnOverEnd", pos, finger, false);
    ResetFingers();
    EndPinch();
}

void TouchHandlerArcadeComponent::SecondFingerStart(const CL_Vec2<float>& pos, uint32_t finger)
{
    if (m_secondFinger >= 0) {
        LogMessage("Ignoring finger, already tracking two");
        return;
    }
    if (!m_touchRect.Contains(pos))
        return;
    m_secondFinger = static_cast<int32_t>(finger);
    m_secondReference = ArcadeTouchOf(m_secondFinger)->GetPos();
    m_trackedReference = ArcadeTouchOf(m_trackedFinger)->GetPos();
}

void TouchHandlerArcadeComponent::PinchMove(uint32_t finger)
{
    if (m_secondFinger != static_cast<int32_t>(finger))
        return;
    const CL_Vec2<float> tracked = ArcadeTouchOf(m_trackedFinger)->GetPos();
    const CL_Vec2<float> second = ArcadeTouchOf(m_secondFinger)->GetPos();
    const CL_Vec2<float> screen = GetScreenSize();
    const float diagonal = std::hypot(screen.x, screen.y);
    if (diagonal <= 0.0f)
        return;
    const float step = (Distance(m_trackedReference, m_secondReference) - Distance(tracked, second)) / diagonal;
    if (!m_bPinching && std::fabs(step) <= kPinchThreshold)
        return;
    if (!m_bPinching) {
        m_bPinching = true;
        GetParent()->GetFunction("OnPinchStart")->Call(nullptr);
    }
    VariantList pinch = VariantListFromTwo(VariantFromFloat(-step), VariantFromEntity(GetParent()));
    GetParent()->GetFunction("OnPinchMod")->Call(&pinch);
    m_trackedReference = tracked;
    m_secondReference = second;
}

void TouchHandlerArcadeComponent::EndPinch()
{
    if (!m_bPinching)
        return;
    m_bPinching = false;
    GetParent()->GetFunction("OnPinchEnd")->Call(nullptr);
}

void TouchHandlerArcadeComponent::ResetFingers()
{
    m_trackedFinger = -1;
    m_secondFinger = -1;
}

std::unique_ptr<TouchHandlerArcadeComponent> CreateTouchHandlerArcadeComponent()
{
    return std::make_unique<TouchHandlerArcadeComponent>();
}
