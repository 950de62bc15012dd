// The multi-touch variant of the touch handler, for controls held down while other fingers act
// elsewhere (movement, jump and punch controls, the world's touch area, HUD buttons that must not
// react to a finger another control owns). It calls the same touch function objects with the same
// list, but follows one finger, claims it in the touch records unless "dontClaimOwnerShip" is 1
// (then it never claims, and gives its finger up when another entity claims it) and ignores fingers
// claimed or pre-claimed by others. A free finger that slides onto it starts a touch
// ("allowSlideOns"), one that slides off ends it without "OnTouchEnd". A second finger inside the
// rectangle starts a pinch: once the distance between the fingers has changed by more than 5 % of
// the screen diagonal, "OnPinchStart" (no list), then "OnPinchMod" (item 0 the change as a
// fraction of the diagonal, positive apart; item 1 the entity) on each move of the second finger,
// and "OnPinchEnd" (no list) when either finger lifts. "disabled" ignores presses and moves.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class TouchHandlerArcadeComponent : public EntityComponent {
public:
    TouchHandlerArcadeComponent();
    // Lets go of a claimed finger.
    ~TouchHandlerArcadeComponent() override;
    void OnAdd(Entity* entity) override;

private:
    void OnInput(VariantList* list);
    void UpdateTouchRect(Variant* changed);
    void Start(const CL_Vec2<float>& pos, uint32_t finger);
    void End(const CL_Vec2<float>& pos, uint32_t finger);
    void Move(const CL_Vec2<float>& pos, uint32_t finger);
    void Cancel(const CL_Vec2<float>& pos, uint32_t finger);
    void SecondFingerStart(const CL_Vec2<float>& pos, uint32_t finger);
    void PinchMove(uint32_t finger);
    void EndPinch();
    void ResetFingers();
    // Claims (or releases) the finger's touch record when the component claims fingers at all.
    void Claim(uint32_t finger, bool claim);
    bool Claims() const;

    CL_Rect<float> m_touchRect;
    int32_t m_trackedFinger = -1;
    int32_t m_secondFinger = -1;
    CL_Vec2<float> m_trackedReference;
    CL_Vec2<float> m_secondReference;
    bool m_bPinching = false;

    Variant* m_pTouchOver = nullptr;
    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pTouchPadding = nullptr;
    Variant* m_pAllowSlideOns = nullptr;
    Variant* m_pDontClaimOwnerShip = nullptr;
    Variant* m_pDisabled = nullptr;
};

std::unique_ptr<TouchHandlerArcadeComponent> CreateTouchHandlerArcadeComponent();
