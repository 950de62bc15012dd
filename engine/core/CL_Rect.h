// The engine's rectangle over float or int32, given by its two corners. y grows downwards, so top
// is normally the smaller y; nothing forces left <= right or top <= bottom.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <algorithm>
#include <concepts>
#include <cstdint>

template <typename T>
class CL_Rect {
public:
    T left{};
    T top{};
    T right{};
    T bottom{};

    constexpr CL_Rect() = default;
    constexpr CL_Rect(T leftValue, T topValue, T rightValue, T bottomValue)
        : left(leftValue), top(topValue), right(rightValue), bottom(bottomValue)
    {
    }

    // An integer rectangle as floats.
    template <typename U>
        requires(std::floating_point<T> && std::integral<U>)
    constexpr explicit CL_Rect(const CL_Rect<U>& other)
        : left(static_cast<T>(other.left)), top(static_cast<T>(other.top)),
          right(static_cast<T>(other.right)), bottom(static_cast<T>(other.bottom))
    {
    }

    friend constexpr bool operator==(const CL_Rect&, const CL_Rect&) = default;

    // Edges count as inside; an inverted rectangle contains the same points as its upright form.
    constexpr bool Contains(const CL_Vec2<T>& p) const
    {
        return p.x >= std::min(left, right) && p.x <= std::max(left, right) &&
               p.y >= std::min(top, bottom) && p.y <= std::max(top, bottom);
    }

    constexpr CL_Vec2<T> GetCenter() const
        requires std::floating_point<T>
    {
        return {(left + right) / 2, (top + bottom) / 2};
    }

    // Strict: rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const CL_Rect& o) const
    {
        return right > o.left && o.right > left && bottom > o.top && o.bottom > top;
    }

    void Translate(T dx, T dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }

    // Grows each side outwards by (dx, dy); negative values shrink the rectangle.
    void Inflate(T dx, T dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }

    // Scales the size by `scale` keeping the alignment's fixed point in place. An unknown
    // alignment is reported as an error and leaves the rectangle unchanged. Defined for float
    // rectangles only.
    void ScaleAboutAlignment(uint32_t alignment, CL_Vec2<float> scale);
};

template <>
void CL_Rect<float>::ScaleAboutAlignment(uint32_t alignment, CL_Vec2<float> scale);
