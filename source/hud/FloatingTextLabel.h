// A short-lived text over the world (item names, trade hints): a label on a dark box under "GUI",
// faded in, shown for two seconds, faded out and deleted.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

// The label stands centred over `point` (kept on the screen left and right) and lives 2.5 s; its
// box is "FloatingTextBox". A few are shown at once (a new one beyond them takes the place of the
// oldest), and a text beyond the bound of shown texts is cut. Without "GUI" nothing is shown.
void ShowFloatingTextLabel(CL_Vec2<float> point, const std::string& text);
