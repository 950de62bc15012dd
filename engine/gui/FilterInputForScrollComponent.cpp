// The scroll area's input filter; see FilterInputForScrollComponent.h.
#include "engine/gui/FilterInputForScrollComponent.h"

#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollBar.h"

CL_Rect<float> FilterInputForScrollComponent::GetRect(const CL_Vec2<float>& origin)
{
    CL_Rect<float> rect = FilterInputComponent::GetRect(origin);
    const Scroll* scroll = dynamic_cast<const Scroll*>(GetParent());
    if (ScrollBar* bar = scroll ? scroll->GetVerticalBar() : nullptr)
        rect.right += bar->GetBarSize().x;
    return rect;
}

std::unique_ptr<FilterInputForScrollComponent> MakeFilterInputForScrollComponent()
{
    return std::make_unique<FilterInputForScrollComponent>();
}
