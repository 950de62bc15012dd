// Where a held item's punch starts: the tip of the front arm (the arm point 7 pixels back and 12 up
// from `base`, turned by the avatar's front-arm angle), lifted by `lift` pixels and moved 8 pixels
// along the horizontal direction from the avatar to its aimed point, away from it when facing right.
// The skull of burning horrors and the staff of deepest winter start their punch effects there.
#pragma once

#include "engine/core/CL_Vec2.h"

class AvatarRenderData;

CL_Vec2<float> PunchTipAboveArm(const AvatarRenderData& d, CL_Vec2<float> base, float lift);
