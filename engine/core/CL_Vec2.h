// The engine's 2-D vector over float (positions, sizes, scales) or int32 (integer positions).
#pragma once

#include "engine/core/Angle.h"
#include "engine/core/FloatToInt.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

template <typename T>
class CL_Vec2 {
public:
    T x{};
    T y{};

    constexpr CL_Vec2() = default;
    constexpr CL_Vec2(T xValue, T yValue) : x(xValue), y(yValue) {}

    // Converts each component: int to float as is, float to int by floor(v + 0.5).
    template <typename U>
        requires(!std::is_same_v<T, U>)
    constexpr explicit CL_Vec2(const CL_Vec2<U>& other) : x(Convert(other.x)), y(Convert(other.y))
    {
    }

    void Assign(const CL_Vec2& other) { *this = other; }
    void SetZero() { x = y = T{}; }

    friend constexpr bool operator==(const CL_Vec2&, const CL_Vec2&) = default;

    constexpr CL_Vec2 operator+(const CL_Vec2& b) const { return {x + b.x, y + b.y}; }
    constexpr CL_Vec2 operator-(const CL_Vec2& b) const { return {x - b.x, y - b.y}; }
    constexpr CL_Vec2 operator*(const CL_Vec2& b) const { return {x * b.x, y * b.y}; }
    constexpr CL_Vec2 operator+(T s) const { return {x + s, y + s}; }
    constexpr CL_Vec2 operator*(T s) const { return {x * s, y * s}; }
    constexpr CL_Vec2 operator/(T s) const { return {x / s, y / s}; }
    constexpr CL_Vec2 operator-() const { return {-x, -y}; }

    CL_Vec2& operator+=(const CL_Vec2& b) { return *this = *this + b; }
    CL_Vec2& operator-=(const CL_Vec2& b) { return *this = *this - b; }
    CL_Vec2& operator*=(const CL_Vec2& b) { return *this = *this * b; }
    CL_Vec2& operator+=(T s) { return *this = *this + s; }
    CL_Vec2& operator*=(T s) { return *this = *this * s; }
    CL_Vec2& operator/=(T s) { return *this = *this / s; }

    void SubtractInPlace(const CL_Vec2& b) { *this -= b; }

    constexpr T Dot(const CL_Vec2& b) const { return x * b.x + y * b.y; }

    T Length() const
        requires std::floating_point<T>
    {
        return std::sqrt(x * x + y * y);
    }

    T Distance(const CL_Vec2& b) const
        requires std::floating_point<T>
    {
        return (*this - b).Length();
    }

    // A vector of length 0 has no direction and stays as it is.
    void Normalize()
        requires std::floating_point<T>
    {
        const T length = Length();
        if (length == T{})
            return;
        x /= length;
        y /= length;
    }

    CL_Vec2 Normalized() const
        requires std::floating_point<T>
    {
        CL_Vec2 copy = *this;
        copy.Normalize();
        return copy;
    }

    // The unsigned angle between the two vectors. Rounding can push the cosine of (anti)parallel
    // vectors just past ±1, so it is clamped; a zero vector has no direction and gives 0.
    Angle AngleTo(const CL_Vec2& b) const
        requires std::floating_point<T>
    {
        const T lengths = Length() * b.Length();
        if (lengths == T{})
            return Angle();
        const T cosine = std::clamp(Dot(b) / lengths, T{-1}, T{1});
        return Angle(std::acos(cosine), kAngleRadians);
    }

    void RotateAround(const CL_Vec2& pivot, Angle angle)
        requires std::floating_point<T>
    {
        const CL_Vec2 d = *this - pivot;
        const T c = std::cos(angle.ToRadians());
        const T s = std::sin(angle.ToRadians());
        x = d.x * c - d.y * s + pivot.x;
        y = d.y * c + d.x * s + pivot.y;
    }

    CL_Vec2 RotatedAround(const CL_Vec2& pivot, Angle angle) const
        requires std::floating_point<T>
    {
        CL_Vec2 copy = *this;
        copy.RotateAround(pivot, angle);
        return copy;
    }

private:
    template <typename U>
    static constexpr T Convert(U value)
    {
        if constexpr (std::is_integral_v<T> && std::is_floating_point_v<U>)
            return RoundHalfUpToInt(static_cast<float>(value));
        else
            return static_cast<T>(value);
    }
};
