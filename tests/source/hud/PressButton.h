// A press on a button as the button's input component reports it: the button rides in the second
// argument of its "OnButtonSelected" call.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"

#include <gtest/gtest.h>

inline void PressButton(Entity* button)
{
    ASSERT_NE(button, nullptr);
    VariantList press;
    press.Get(1).SetEntity(button);
    button->GetFunction("OnButtonSelected")->Call(&press);
}
