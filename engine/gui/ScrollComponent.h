// Moves the content of a scroll area. It keeps a scroll position limited to "boundsRect" (x from
// left to right, y from top to bottom; normally the content's extent beyond the view, negated, so
// right = bottom = 0), publishes it as "progress2d" (0 at the start of the content, 1 at its end)
// and writes it into the "pos2d" of every child of its entity. The position moves by finger or
// mouse drags ("OnOverStart", "OnOverMove", "OnOverEnd" of the entity's touch handler), with
// momentum ("scrollStyle" 0: each step adds "powerMod" of itself to a velocity that "OnUpdate"
// applies and that loses "friction" of itself per frame factor) or directly (style 1), by the mouse
// wheel (10 units of velocity a notch), by dragging a scroll bar's thumb, and by "SetProgress" and
// "OnFakeScrollToEntity". Once a drag has travelled more than "swipeDetectDistance" (net) it claims
// the finger, so a drag across a list of buttons scrolls rather than presses. With
// "fingerTracking" it follows one finger at a time; with "eatAllInput" too it claims a finger as
// soon as it arrives. "dontScrollUntilSwipeDetected" holds the content still until a swipe is seen.
//
// A thumb drag moves the content through its whole range when the thumb moves through the free
// length of its track; the drag follows the pointer from where the thumb was pressed.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class ScrollComponent : public EntityComponent {
public:
    ScrollComponent();
    // Lets go of the finger the component follows.
    ~ScrollComponent() override;
    void OnAdd(Entity* entity) override;

    // Moves, clamps and publishes the position; a zero delta does nothing unless forced.
    void ScrollBy(const CL_Vec2<float>& delta, bool force);
    // A scroll bar's press (type 0) starts a thumb drag at the pointer's screen position; its
    // release (type 1) ends it.
    void OnVerticalBarInput(uint32_t messageType, const CL_Vec2<float>& point);
    void OnHorizontalBarInput(uint32_t messageType, const CL_Vec2<float>& point);
    // The thumb length of the entity's bar when the entity is a Scroll that has one; else 0.
    float GetVerticalBarLength();
    float GetHorizontalBarLength();

    const CL_Vec2<float>& GetScrollPosition() const { return m_pos; }

private:
    void OnSetProgress(VariantList* list);
    void OnUpdate(VariantList* list);
    void OnOverStart(VariantList* list);
    void OnOverEnd(VariantList* list);
    void OnOverMove(VariantList* list);
    void OnInput(VariantList* list);
    void OnFakeScrollToEntity(VariantList* list);
    void BarDrag(float pointer, bool vertical);
    void FingerDrag(const CL_Vec2<float>& pos, uint32_t finger);
    // The content waits for a swipe: none seen, none can be ("swipeDetectDistance" 0), and the
    // entity asks to wait.
    bool IsHeldUntilSwipe();
    // Whether "fingerTracking" makes the component ignore this finger.
    bool IgnoresFinger(uint32_t finger);
    void ResetSwipe();

    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_velocity;
    CL_Vec2<float> m_lastTouch;
    int32_t m_trackedFinger = -1;
    bool m_bSwipeDetected = false;
    CL_Vec2<float> m_swipeTravel;
    bool m_bVerticalBarDrag = false;
    float m_lastBarY = 0.0f;
    bool m_bHorizontalBarDrag = false;
    float m_lastBarX = 0.0f;

    Variant* m_pBoundsRect = nullptr;
    Variant* m_pScrollStyle = nullptr;
    Variant* m_pFriction = nullptr;
    Variant* m_pPowerMod = nullptr;
    Variant* m_pProgress2d = nullptr;
    Variant* m_pFingerTracking = nullptr;
    Variant* m_pSwipeDetectDistance = nullptr;
    Variant* m_pDontScrollUntilSwipeDetected = nullptr;
    Variant* m_pEatAllInput = nullptr;
    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
};

std::unique_ptr<ScrollComponent> MakeScrollComponent();
