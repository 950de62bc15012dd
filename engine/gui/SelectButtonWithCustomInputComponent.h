// The button component that presses its entity's button when one of its keys arrives on the
// application's raw-keyboard signal. Named "SelectButtonWithCustomInput"; its variables "keycode"
// and "keycodeSecondary" (virtual-key codes, 0 for none) and "disabled" (1 stops it) are set by the
// hotkeys. This is the part the hotkeys use; the GUI component library completes it.
#pragma once

#include "engine/core/EntityComponent.h"

class SelectButtonWithCustomInputComponent : public EntityComponent {
public:
    SelectButtonWithCustomInputComponent();
};
