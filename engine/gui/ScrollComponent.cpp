// The scrolling logic; see ScrollComponent.h.
#include "engine/gui/ScrollComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/HorizontalScrollBar.h"
#include "engine/util/MathUtils.h"

#include <cmath>
#include <vector>

namespace {

// Turns touches, wheel turns, bar drags and progress requests into one scroll position. Nearly all
// input first becomes a velocity: OnUpdate spends it gradually with momentum, while direct drags,
// bar drags and fake scrolls hand it to ScrollBy at once and clear it. ScrollBy is the one place
// that clamps the position, publishes the progress and moves the children. A touch goes through
// OnOverStart, OnOverMove and OnOverEnd, where the followed finger and the swipe state decide
// whether it counts. A press on a bar sets a drag flag that sends later moves to BarDrag instead
// of FingerDrag.
constexpr float kDefaultFriction = 0.1f;
constexpr float kDefaultPowerMod = 0.15f;
constexpr float kDefaultSwipeDetectDistance = 25.0f;
constexpr float kWheelStep = 10.0f;
// A velocity component this close to 0 stops.
constexpr float kRestVelocity = 0.000001f;

constexpr uint32_t kStyleMomentum = 0;
constexpr uint32_t kStyleDirect = 1;

// Yields null when there is no application, so callers test the result before using the touch.
TouchTrackInfo* ScrollTouchOf(uint32_t finger)
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetTouch(static_cast<int>(finger)) : nullptr;
}

// Holds for the over events only; in a wheel message the same element carries the wheel movement.
uint32_t FingerOf(VariantList* list)
{
    return list->Get(2).GetUint32();
}

// Friction only multiplies the velocity, so without this cut it would shrink for a long time and
// ScrollBy would rewrite the children at each update. At friction 0.1 and frame factor 1, a
// velocity of 10 is cut after about 153 updates.
void SettleVelocity(float* v)
{
    if (*v > -kRestVelocity && *v < kRestVelocity)
        *v = 0.0f;
}

}  // namespace

ScrollComponent::ScrollComponent()
{
    SetName("Scroll");
}

ScrollComponent::~ScrollComponent()
{
    // A negative number means that no finger is followed, so there is nothing to release.
    if (m_trackedFinger < 0)
        return;
    if (TouchTrackInfo* touch = ScrollTouchOf(static_cast<uint32_t>(m_trackedFinger)))
        touch->MarkHandled(false, nullptr);
}

void ScrollComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pos = {};
    m_velocity = {};
    m_pBoundsRect = GetVarWithDefault("boundsRect", VariantFromRect({}));
    m_pScrollStyle = GetVarWithDefault("scrollStyle", VariantFromUint32(kStyleMomentum));
    m_pFriction = GetVarWithDefault("friction", VariantFromFloat(kDefaultFriction));
    m_pPowerMod = GetVarWithDefault("powerMod", VariantFromFloat(kDefaultPowerMod));
    m_pProgress2d = GetVar("progress2d");
    m_pFingerTracking = GetVarWithDefault("fingerTracking", VariantFromUint32(0));
    m_pSwipeDetectDistance = GetVarWithDefault("swipeDetectDistance", VariantFromFloat(kDefaultSwipeDetectDistance));
    m_pDontScrollUntilSwipeDetected = GetVarWithDefault("dontScrollUntilSwipeDetected", VariantFromUint32(0));
    m_pEatAllInput = GetVarWithDefault("eatAllInput", VariantFromUint32(0));
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));

    GuiConnectFunction(entity->GetFunction("OnOverStart"), this, &ScrollComponent::OnOverStart);
    GuiConnectFunction(entity->GetFunction("OnOverEnd"), this, &ScrollComponent::OnOverEnd);
    GuiConnectFunction(entity->GetFunction("OnOverMove"), this, &ScrollComponent::OnOverMove);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &ScrollComponent::OnUpdate);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &ScrollComponent::OnInput);
    GuiConnectFunction(entity->GetFunction("OnFakeScrollToEntity"), this, &ScrollComponent::OnFakeScrollToEntity);
    // This function is looked up on the component itself, unlike the others, which belong to the
    // entity.
    GuiConnectFunction(GetFunction("SetProgress"), this, &ScrollComponent::OnSetProgress);
}

void ScrollComponent::ScrollBy(const CL_Vec2<float>& delta, bool force)
{
    if (delta.x == 0.0f && delta.y == 0.0f && !force)
        return;
    m_pos += delta;
    if (Scroll* scroll = dynamic_cast<Scroll*>(GetParent()))
        scroll->SetScrollPosition(m_pos);

    // The limits are read after SetScrollPosition has run, so a change made to them during that
    // call already counts for this clamp.
    CL_Rect<float> bounds = m_pBoundsRect->GetRect();
    ClampInPlace(&m_pos.x, bounds.left, bounds.right);
    // Limits turned upside down, such as top 40 and bottom 0, collapse to 0 and 0 before y is
    // clamped, which pins the content vertically. The corrected rectangle is stored as well, so
    // the scroll bar computes a ratio of 1 from it and stays hidden.
    if (bounds.top > bounds.bottom) {
        bounds.top = bounds.bottom;
        m_pBoundsRect->SetQuietly(VariantFromRect(bounds));
    }
    ClampInPlace(&m_pos.y, bounds.top, bounds.bottom);

    const float width = bounds.right - bounds.left;
    const float height = bounds.bottom - bounds.top;
    // With limits from -300 to 0, a position of -75 gives a progress of 0.25. An axis without
    // range reports 0 instead of dividing by zero.
    m_pProgress2d->SetVector2({width != 0.0f ? -m_pos.x / width : 0.0f, height != 0.0f ? -m_pos.y / height : 0.0f});

    // The loop walks a copy of the list, so a "pos2d" change that adds or removes a child cannot
    // invalidate its iterators.
    const std::vector<Entity*> children = GetParent()->GetChildren();
    for (Entity* child : children)
        child->GetVar("pos2d")->SetVector2(m_pos);
}

void ScrollComponent::OnSetProgress(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> progress = list->Get(0).GetVector2();
    const CL_Rect<float> bounds = m_pBoundsRect->GetRect();
    // With bottom and right at 0 this is the inverse of the progress ScrollBy publishes: limits
    // from -300 to 0 and a progress of 0.25 give -75. Values outside 0 to 1 are not checked here;
    // a progress of 1.5 gives -450, which ScrollBy clamps to -300.
    m_pos.x = bounds.right - (bounds.right - bounds.left) * progress.x;
    m_pos.y = bounds.bottom - (bounds.bottom - bounds.top) * progress.y;
    // The position is already set and the delta is zero, so without force ScrollBy would return
    // before clamping and publishing it.
    ScrollBy({0.0f, 0.0f}, true);
}

bool ScrollComponent::IsHeldUntilSwipe()
{
    return !m_bSwipeDetected && m_pSwipeDetectDistance->GetFloat() == 0.0f &&
           m_pDontScrollUntilSwipeDetected->GetUint32() != 0;
}

void ScrollComponent::OnUpdate(VariantList*)
{
    if (m_pScrollStyle->GetUint32() != kStyleMomentum)
        return;
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    // Any active touch in the application holds the content here. Returning before the friction
    // step keeps the velocity gathered during the hold at full strength.
    if (!m_bSwipeDetected && app->GetTotalActiveTouches() > 0 && m_pSwipeDetectDistance->GetFloat() != 0.0f &&
        m_pDontScrollUntilSwipeDetected->GetUint32() != 0)
        return;
    // The frame factor scales both the movement and the loss. A velocity of 10 at friction 0.1
    // moves the content by 10 and drops to 9 at factor 1; at factor 2 it moves it by 20 and drops
    // to 8.
    ScrollBy(m_velocity * app->GetFrameFactor(), false);
    const float keep = 1.0f - m_pFriction->GetFloat() * app->GetFrameFactor();
    m_velocity = m_velocity * keep;
    SettleVelocity(&m_velocity.x);
    SettleVelocity(&m_velocity.y);
}

bool ScrollComponent::IgnoresFinger(uint32_t finger)
{
    return m_pFingerTracking->GetUint32() != 0 && m_trackedFinger >= 0 &&
           static_cast<uint32_t>(m_trackedFinger) != finger;
}

void ScrollComponent::ResetSwipe()
{
    if (!m_bSwipeDetected)
        return;
    m_bSwipeDetected = false;
    m_swipeTravel = {};
}

void ScrollComponent::OnOverStart(VariantList* list)
{
    if (!list)
        return;
    const uint32_t finger = FingerOf(list);
    if (IgnoresFinger(finger))
        return;
    TouchTrackInfo* touch = ScrollTouchOf(finger);
    if (!touch)
        return;
    // The early claim needs a free slot and an unclaimed touch. A touch already handled elsewhere
    // leaves the swipe state and the last position as they were.
    if (m_pFingerTracking->GetUint32() != 0 && m_trackedFinger < 0 &&
        m_pDontScrollUntilSwipeDetected->GetUint32() == 0 && m_pEatAllInput->GetUint32() != 0) {
        if (touch->WasHandled())
            return;
        touch->MarkHandled(true, GetParent());
        m_trackedFinger = static_cast<int32_t>(finger);
    }
    touch->SetPreHandled(true, GetParent());
    ResetSwipe();
    // The first move is measured from here; otherwise it would include the distance from where the
    // previous drag ended.
    m_lastTouch = list->Get(0).GetVector2();
}

void ScrollComponent::OnOverEnd(VariantList* list)
{
    if (!list)
        return;
    const uint32_t finger = FingerOf(list);
    if (IgnoresFinger(finger))
        return;
    if (TouchTrackInfo* touch = ScrollTouchOf(finger))
        touch->SetPreHandled(false, GetParent());
    ResetSwipe();
    m_trackedFinger = -1;
}

void ScrollComponent::OnOverMove(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> pos = list->Get(0).GetVector2();
    // Bar drags come first and return, because the same pointer movement would otherwise also drag
    // the content, in the opposite direction.
    if (m_bVerticalBarDrag) {
        BarDrag(pos.y, true);
        return;
    }
    if (m_bHorizontalBarDrag) {
        BarDrag(pos.x, false);
        return;
    }
    FingerDrag(pos, FingerOf(list));
}

void ScrollComponent::BarDrag(float pointer, bool vertical)
{
    // The pointer on the screen, as the bar's press measured it.
    CL_Vec2<float> origin;
    AddPos2DOfAncestors(GetParent()->GetParent(), &origin);
    const float d = (vertical ? origin.y : origin.x) + pointer;
    float& last = vertical ? m_lastBarY : m_lastBarX;
    const float diff = d - last;
    // The reference writes through to the member, so the next move is measured from this pointer
    // position.
    last = d;
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    // With a view of 200, a thumb of 50 and a range of 300, moving the pointer 15 down covers 0.1
    // of the free 150 and scrolls by 30. The position goes down by 30 and the progress up by 0.1.
    const float track = (vertical ? size.y - GetVerticalBarLength() : size.x - GetHorizontalBarLength());
    // A thumb with no free length to move in moves nothing.
    float fraction = track > 0.0f ? std::fabs(diff) / track : 0.0f;
    ClampInPlace(&fraction, 0.0f, 1.0f);
    const CL_Rect<float> bounds = m_pBoundsRect->GetRect();
    const float range = vertical ? bounds.bottom - bounds.top : bounds.right - bounds.left;
    const float step = range * static_cast<float>(SignOf(diff)) * fraction;
    if (vertical)
        m_velocity.y -= step;
    else
        m_velocity.x -= step;
    ScrollBy(m_velocity, false);
    // The step has been applied in full; left in place, it would be applied again by OnUpdate or
    // the next drag.
    m_velocity = {};
}

void ScrollComponent::FingerDrag(const CL_Vec2<float>& pos, uint32_t finger)
{
    TouchTrackInfo* touch = ScrollTouchOf(finger);
    if (!touch)
        return;
    // The handled test is for a finger not yet followed. One claimed by OnOverStart was marked
    // handled by this component itself and must pass.
    if (m_pFingerTracking->GetUint32() != 0 && m_trackedFinger < 0) {
        if (touch->WasHandled())
            return;
        m_trackedFinger = static_cast<int32_t>(finger);
    }
    if (IgnoresFinger(finger))
        return;
    const CL_Vec2<float> step = pos - m_lastTouch;
    if (m_pScrollStyle->GetUint32() == kStyleDirect) {
        m_velocity += step;
        m_swipeTravel += step;
        if (!IsHeldUntilSwipe()) {
            ScrollBy(m_velocity, false);
            m_velocity = {};
        }
    } else {
        // At a "powerMod" of 0.15 a move of 20 adds a velocity of 3, which at friction 0.1 and
        // frame factor 1 carries the content about 30 in all, unless a limit stops it.
        m_velocity += step * m_pPowerMod->GetFloat();
        m_swipeTravel += step;
    }
    m_lastTouch = pos;
    const float distance = m_pSwipeDetectDistance->GetFloat();
    if (distance == 0.0f)
        return;
    // The travel is a sum of signed steps, so moving back cancels moving forth. At a distance of
    // 25, a travel of (15, 20) is exactly 25 and not yet a swipe, while (16, 20) is one.
    if (std::hypot(m_swipeTravel.x, m_swipeTravel.y) > distance) {
        m_bSwipeDetected = true;
        touch->MarkHandled(true, GetParent());
    }
}

void ScrollComponent::OnInput(VariantList* list)
{
    if (!list)
        return;
    switch (GetInputMessageType(list)) {
    case MESSAGE_TYPE_GUI_CLICK_END:
        // A release that reaches the entity itself ends a thumb drag too, without passing through
        // the bar.
        m_bVerticalBarDrag = false;
        m_bHorizontalBarDrag = false;
        break;
    case MESSAGE_TYPE_GUI_MOUSEWHEEL: {
        // The sign alone counts, so a large wheel value adds the same 10 as a small one. With
        // momentum at default friction, that carries the content about 100 at frame factor 1.
        const float step = kWheelStep * static_cast<float>(SignOf(static_cast<float>(list->Get(2).GetInt32())));
        m_velocity.y += step;
        m_swipeTravel += step;
        break;
    }
    default: break;
    }
}

void ScrollComponent::OnFakeScrollToEntity(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> from = list->Get(0).GetVector2();
    const CL_Vec2<float> to = list->Get(1).GetVector2();
    m_lastTouch = from;
    // Dragging a thumb down moves the content up, so the step is turned round during a bar drag.
    // Going from y 300 to 100 moves the content by -200 normally and by 200 while a thumb is held.
    const float sign = m_bVerticalBarDrag || m_bHorizontalBarDrag ? -1.0f : 1.0f;
    const CL_Vec2<float> step = (to - from) * sign;
    m_velocity += step;
    m_swipeTravel += step;
    if (!IsHeldUntilSwipe()) {
        ScrollBy(m_velocity, false);
        m_velocity = {};
    }
    m_lastTouch = to;
}

void ScrollComponent::OnVerticalBarInput(uint32_t messageType, const CL_Vec2<float>& point)
{
    // The press sets the starting point for BarDrag, which would otherwise measure its first step
    // from an earlier drag. Message types other than press and release change nothing.
    if (messageType == MESSAGE_TYPE_GUI_CLICK_START) {
        m_lastBarY = point.y;
        m_bVerticalBarDrag = true;
    } else if (messageType == MESSAGE_TYPE_GUI_CLICK_END) {
        m_bVerticalBarDrag = false;
    }
}

void ScrollComponent::OnHorizontalBarInput(uint32_t messageType, const CL_Vec2<float>& point)
{
    if (messageType == MESSAGE_TYPE_GUI_CLICK_START) {
        m_lastBarX = point.x;
        m_bHorizontalBarDrag = true;
    } else if (messageType == MESSAGE_TYPE_GUI_CLICK_END) {
        m_bHorizontalBarDrag = false;
    }
}

// The length comes from the thumb rectangle of the last completed draw. With 0, BarDrag treats the
// whole view as the free track.
float ScrollComponent::GetVerticalBarLength()
{
    const Scroll* scroll = dynamic_cast<const Scroll*>(GetParent());
    ScrollBar* bar = scroll ? scroll->GetVerticalBar() : nullptr;
    return bar ? bar->GetBarSize().y : 0.0f;
}

float ScrollComponent::GetHorizontalBarLength()
{
    const Scroll* scroll = dynamic_cast<const Scroll*>(GetParent());
    ScrollBar* bar = scroll ? scroll->GetHorizontalBar() : nullptr;
    return bar ? bar->GetBarSize().x : 0.0f;
}

std::unique_ptr<ScrollComponent> MakeScrollComponent()
{
    return std::make_unique<ScrollComponent>();
}
