// The input filter of a scroll bar: mode 9, so only presses, releases and wheel turns on the bar's
// thumb (the rectangle the bar's last draw wrote into "clipRect") reach the bar entity.
#pragma once

#include "engine/gui/FilterInputComponent.h"

#include <memory>

class FilterInputForScrollBarComponent : public FilterInputComponent {
public:
    void OnAdd(Entity* entity) override;
    // The thumb's upper-left corner and size when the entity is a ScrollBar; (0, 0) otherwise.
    CL_Vec2<float> GetPosition() override;
    CL_Vec2<float> GetSize() override;
};

std::unique_ptr<FilterInputForScrollBarComponent> MakeFilterInputForScrollBarComponent();
