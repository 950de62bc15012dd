// The player's press on a button of a screen that stands: found by the screen's name and the button's,
// and pressed as the button's input component reports it (the button in the second argument of its
// "OnButtonSelected" call).
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"

namespace testsupport {

// False when no such screen, or no such button on it, stands.
inline bool PressOnScreen(const char* screen, const char* button)
{
    Entity* holder = GetEntityRoot()->GetEntityByName(screen);
    Entity* pressed = holder ? holder->GetEntityByName(button) : nullptr;
    if (!pressed)
        return false;
    VariantList press;
    press.Get(1).SetEntity(pressed);
    pressed->GetFunction("OnButtonSelected")->Call(&press);
    return true;
}

}  // namespace testsupport
