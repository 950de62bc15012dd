// The scroll bar's input filter; see FilterInputForScrollBarComponent.h.
#include "engine/gui/FilterInputForScrollBarComponent.h"

#include "engine/core/Variant.h"
#include "engine/gui/ScrollBar.h"

namespace {

constexpr uint32_t kThumbMode = 9;

}  // namespace

void FilterInputForScrollBarComponent::OnAdd(Entity* entity)
{
    FilterInputComponent::OnAdd(entity);
    GetVar("mode")->SetUint32(kThumbMode);
}

CL_Vec2<float> FilterInputForScrollBarComponent::GetPosition()
{
    const ScrollBar* bar = dynamic_cast<const ScrollBar*>(GetParent());
    return bar ? bar->GetBarPosition() : CL_Vec2<float>();
}

CL_Vec2<float> FilterInputForScrollBarComponent::GetSize()
{
    const ScrollBar* bar = dynamic_cast<const ScrollBar*>(GetParent());
    return bar ? bar->GetBarSize() : CL_Vec2<float>();
}

std::unique_ptr<FilterInputForScrollBarComponent> MakeFilterInputForScrollBarComponent()
{
    return std::make_unique<FilterInputForScrollBarComponent>();
}
