// The input filter of a scroll area: the entity's rectangle widened on the right by the width of
// the area's vertical bar thumb, so a press on the bar just outside the view still reaches it.
#pragma once

#include "engine/gui/FilterInputComponent.h"

#include <memory>

class FilterInputForScrollComponent : public FilterInputComponent {
public:
    CL_Rect<float> GetRect(const CL_Vec2<float>& origin) override;
};

std::unique_ptr<FilterInputForScrollComponent> MakeFilterInputForScrollComponent();
