// Makes its entity a horizontal slider: a child button (the knob, "sliderButton") is dragged along
// the entity's width ("size2d".x), and the knob's x always equals "progress" x width. Dragging writes
// "progress" (knob x / width, the knob held between 0 and the width); writing "progress" moves the
// knob (unclamped). The knob follows the finger's horizontal steps from where it was at the previous
// event, for the finger whose touch the knob handles (its button claims it on press); vertical
// movement is ignored. The slider draws nothing: the track, captions and knob are entities of
// their own (CreateSliderEntity). A slider of no width has progress 0.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <memory>

class Variant;
class VariantList;

class SliderComponent : public EntityComponent {
public:
    SliderComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnProgressChanged(Variant* changed);
    void OnSliderButtonChanged(Variant* changed);
    void OnInput(VariantList* list);
    void OnKnobTouchStart(VariantList* list);
    void OnKnobTouchEnd(VariantList* list);
    // Whether the touch record of the list's finger names the knob as its handler.
    bool KnobHandles(VariantList* list);
    void DragTo(const CL_Vec2<float>& pos);

    Entity* m_pKnob = nullptr;
    CL_Vec2<float> m_lastTouch;
    bool m_bDragging = false;

    Variant* m_pSize2d = nullptr;
    Variant* m_pProgress = nullptr;
};

std::unique_ptr<SliderComponent> MakeSliderComponent();
