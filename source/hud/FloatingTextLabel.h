// A short-lived text over the world (item names, trade hints): a label on a dark box under "GUI",
// faded in, shown for two seconds, faded out and deleted.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

// The label stands centred over `point` (kept on the screen left and right) and lives 2.5 s.
// Without "GUI" nothing is shown.
void ShowFloatingTextLabel(CL_Vec2<float> point, const std::string& text);
