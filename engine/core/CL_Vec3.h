// The engine's 3-D float vector.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cmath>

class CL_Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr CL_Vec3() = default;
    constexpr CL_Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    // The 2-D vector in the z = 0 plane.
    constexpr explicit CL_Vec3(const CL_Vec2<float>& v) : x(v.x), y(v.y) {}

    void Assign(const CL_Vec3& other) { *this = other; }
    void SetZero() { x = y = z = 0.0f; }

    friend constexpr bool operator==(const CL_Vec3&, const CL_Vec3&) = default;

    constexpr CL_Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr CL_Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }

    float Distance(const CL_Vec3& b) const
    {
        const float dx = x - b.x;
        const float dy = y - b.y;
        const float dz = z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};
