// Small computations the burst catalogue sets particles up with.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class IParticleClock;
class ParticleV2;

// The frame time in seconds, or 0 while the game timer is paused.
float GetFrameSecondsUnlessPaused(const IParticleClock& clock);
// +1 or -1 from one random draw (0 only when the draw is exactly 0).
float RandomSign();
// The integer part modulo 360, moved into [0, 360); the fraction is dropped.
void WrapDegreesInt(float& degrees);
// Direction and relative length from a point 8 pixels above and 2 beside the centre (left for
// side 1) to the point at `angle` on a circle of radius 30.
void ArcPointAngle(float angle, int32_t side, float& scale, float& outAngle);
// Scale and rotation that stretch a 32-pixel sprite from the particle to a point scattered around
// `origin` by `kind` (0 right, 1 left, 2 below, 3 above, else anywhere) within 16 x `extent`.
void ScatterBeam(const CL_Vec2<float>& origin, const ParticleV2& particle, bool sideFlag, int32_t kind, float extent,
                 CL_Vec2<float>& scale, float& angle);
