// Motions that several layered scenes add to their layers each frame: the sideways sway of falling
// or rising things, and the slow bob of floating things.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

#include <cstdint>

// The sway is kept as (amplitude, period in ms) in step 1's acceleration, which a one-step layer
// never uses as a step. Each frame step 0's acceleration becomes amplitude x the sine pulse of the
// game tick and the step time is pinned at 1, so the layer moves sideways at that speed.
void SwayLayer(Background_Customizable::RenderObject& layer, uint32_t gameTick);
// A sway of +30 or -30 (by the sign of a draw in -1 to 1) and a period of 2250 to 3000 ms.
void SetRandomSway(Background_Customizable::RenderObject& layer);
// The phase moves on by `seconds` (kept in 0 to 2 pi) and the layer drifts vertically by
// sin(phase) x amount each time it is drawn: per drawn frame, so the travel follows the frame rate.
void BobLayer(Background_Customizable::RenderObject& layer, float* phase, float seconds, float amount);
