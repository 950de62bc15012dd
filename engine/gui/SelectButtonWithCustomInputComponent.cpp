// The button component keyed by custom keys; see the header.
#include "engine/gui/SelectButtonWithCustomInputComponent.h"

SelectButtonWithCustomInputComponent::SelectButtonWithCustomInputComponent()
{
    SetName("SelectButtonWithCustomInput");
}
