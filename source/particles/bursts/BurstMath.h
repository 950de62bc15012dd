// Arithmetic of the burst rows that stays defined for every input: emitter fields and server values
// reach divisions, normalisations, integer conversions and table indexes, and none of them may trap,
// overflow or read outside a table.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/FloatToInt.h"
#include "source/particles/ParticleV2Vars.h"

#include <cmath>
#include <cstdint>

namespace burst {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegreesPerRadian = 180.0f / kPi;

// a / b, 0 when b is 0 (a NaN or infinite quotient is kept: it is not a trap).
inline float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

// The whole parts' remainder with the sign of a (C rules), 0 for a modulus of 0.
inline int32_t SafeIntMod(int32_t a, int32_t b)
{
    if (b == 0 || (b == -1))
        return 0;
    return a % b;
}

inline int32_t SafeIntDivide(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return a == INT32_MIN ? INT32_MAX : -a;
    return a / b;
}

inline float SafeFloatMod(float a, float b)
{
    return b == 0.0f ? 0.0f : std::fmod(a, b);
}

// v scaled to length 1; a vector without a positive, finite length stays as the zero vector.
inline CL_Vec2<float> SafeNormal(CL_Vec2<float> v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(length > 0.0f) || !std::isfinite(length))
        return {0.0f, 0.0f};
    return {v.x / length, v.y / length};
}

inline float DegreesToRadians(float degrees)
{
    return degrees / kDegreesPerRadian;
}

inline CL_Vec2<float> DirectionOf(float degrees)
{
    const float radians = DegreesToRadians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

// v turned by the angle in degrees (toward +y for a positive angle).
inline CL_Vec2<float> TurnedBy(CL_Vec2<float> v, float degrees)
{
    const float radians = DegreesToRadians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float AngleOf(CL_Vec2<float> v)
{
    return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

// The entry of a table of `count` a value names, or -1 when the value names none (outside the
// table, NaN, infinite).
inline int32_t TableIndex(float value, int32_t count)
{
    if (!(value >= 0.0f) || !(value < static_cast<float>(count)))
        return -1;
    return static_cast<int32_t>(value);
}

// The colour of a packed colour word (red in bits 8 to 15, green 16 to 23, blue 24 to 31).
inline ParticleColor ColourOfPacked(uint32_t packed)
{
    return {static_cast<float>((packed >> 8) & 255u) / 255.0f, static_cast<float>((packed >> 16) & 255u) / 255.0f,
            static_cast<float>((packed >> 24) & 255u) / 255.0f};
}

}  // namespace burst
