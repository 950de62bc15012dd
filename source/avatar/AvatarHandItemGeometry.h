// Angles and points shared by the hand-item layer's drawings: the turn of an item held in the front
// hand and the tip of the arm it is held at.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cmath>

// The layer's own rounding of pi.
inline constexpr float kHandPi = 3.14159f;

// An angle in degrees brought into [0, 360) by one turn either way.
inline float NormalizedDegrees(float a)
{
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

// The arm's direction in radians for an item turned by `rotation` degrees.
inline float ArmRadians(float rotation) { return NormalizedDegrees(rotation + 90.0f) * kHandPi / 180.0f; }

// The end of the front arm: 8 pixels from the shoulder `pivot` along direction `along` (radians),
// 3 pixels up, at `scale`.
inline CL_Vec2<float> ArmTip(CL_Vec2<float> pivot, CL_Vec2<float> scale, float along)
{
    return pivot + CL_Vec2<float>{8.0f * scale.x * std::cos(along), 8.0f * scale.y * std::sin(along) - 3.0f * scale.y};
}
