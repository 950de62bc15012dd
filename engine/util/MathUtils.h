// Small numeric helpers the game calls many times per frame: clamps, interpolation, signs,
// modulo, angles in degrees, stepping towards a target, position noise, pulses and fades.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/CL_Vec3.h"

#include <cstdint>

// lo when v < lo, else the smaller of hi and v.
float ClampFloat(float v, float lo, float hi);
void ClampInPlace(float* v, float lo, float hi);

// a − (a − b) · t.
float Lerp(float a, float b, float t);
CL_Vec3 LerpVector3(const CL_Vec3& a, const CL_Vec3& b, float t);

// [-1, 1] to [0, 1].
float ToUnitRange(float x);
float FractionalPart(float x);
// 1, -1, or 0 for zero (either sign) and NaN.
int32_t SignOf(float x);
int32_t BoolToSign(bool b);
bool IsEven(uint32_t n);
// a mod b moved into [0, |b|). A modulus of 0 has no remainder and gives 0.
int32_t PositiveModulo(int32_t a, int32_t b);

// The direction from b to a: atan2(a.y − b.y, a.x − b.x), in radians or degrees.
float AngleBetweenPoints(const CL_Vec2<float>& a, const CL_Vec2<float>& b);
float AngleBetweenPointsDeg(const CL_Vec2<float>& a, const CL_Vec2<float>& b);
// One step of 360 each way: -10 gives 350, but 725 gives 365.
float WrapDegrees(float x);
// Turns an angle in degrees by at most `step` towards `target`, the short way round 0/360. An angle
// that is no finite number stands at the target at once; a target or step that is none leaves the
// angle where it is.
void TurnAngleTowards(float* angle, float target, float step);
// Moves by `step` towards `target` without passing it.
void MoveTowards(float* value, float target, float step);
// `v` scaled to length 1. A vector without a positive length (zero, or NaN in a component) has no
// direction and gives the zero vector.
CL_Vec2<float> UnitVector(CL_Vec2<float> v);

// A repeatable pseudo-random value in [0, 1) for a position.
float PositionNoise(const CL_Vec2<float>& p);

// sin (or cos) of the phase of `tick` within `period`: one full wave per period. A period of 0
// has no phase and gives the value at phase 0.
float SinPulse(uint32_t period, uint32_t tick);
float CosPulse(uint32_t period, uint32_t tick);
// The pulses at the live application's game tick (stops while paused) and system tick; 0 without one.
float SinPulseGame(uint32_t period);
float SinPulseSystem(uint32_t period);

// 0 outside [1, length), rising over the first `fadeIn` ticks, falling over the last `fadeOut`,
// 1 between.
float FadeInOutFactor(int32_t t, int32_t length, int32_t fadeIn, int32_t fadeOut);
