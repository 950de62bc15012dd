// Reports the movement of a finger pressed on its entity, step by step: a press inside the
// entity's rectangle ("pos2d", "size2d", "touchPadding", all 0 by default) by a finger nobody has
// claimed claims it and calls the entity's "OnOverStart"; each move of that finger calls the
// component's "OnTouchDragUpdate" (item 0 the component, item 1 the step since the last report);
// the release calls "OnOverEnd" (both entity calls: item 0 the position, 1 the entity, 2 the
// finger). With the public tapToggleEnabled set, a release within 150 ms of the last press also
// calls "OnTapToggleUpdate" with the step from that press. "swapXAndY", "reverseX" and "reverseY"
// turn the reported steps; "disabled" ignores presses and ends a drag at its next move. The HUD's
// grab handles use it to resize and toggle their panels.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class TouchDragComponent : public EntityComponent {
public:
    TouchDragComponent();
    // Lets go of the finger's claim while a drag is in progress.
    ~TouchDragComponent() override;
    void OnAdd(Entity* entity) override;

    // Moves the point the next step is measured from, for a caller that moved the dragged panel.
    void ShiftLastPos(const CL_Vec2<double>& step);

    bool tapToggleEnabled = false;

private:
    void OnInput(VariantList* list);
    void EndDrag(const CL_Vec2<float>& pos, uint32_t finger);
    void SendStep(const CL_Vec2<float>& pos, const char* functionName);
    void CallEntityFunction(const char* name, const CL_Vec2<float>& pos, uint32_t finger);

    CL_Vec2<float> m_lastPos{-1.0f, -1.0f};
    int32_t m_trackedFinger = -1;
    uint32_t m_pressTime = 0;

    Variant* m_pDisabled = nullptr;
    Variant* m_pSwapXAndY = nullptr;
    Variant* m_pReverseX = nullptr;
    Variant* m_pReverseY = nullptr;
    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pTouchPadding = nullptr;
};

std::unique_ptr<TouchDragComponent> MakeTouchDragComponent();
