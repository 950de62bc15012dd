// The nine alignment values that name the fixed point of a rectangle: the point that stays in
// place when it is scaled and that positions refer to. Entities store them in "alignment".
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

inline constexpr uint32_t kAlignTopLeft = 0;
inline constexpr uint32_t kAlignCenter = 1;
inline constexpr uint32_t kAlignBottomCenter = 2;
inline constexpr uint32_t kAlignTopRight = 3;
inline constexpr uint32_t kAlignBottomLeft = 4;
inline constexpr uint32_t kAlignTopCenter = 5;
inline constexpr uint32_t kAlignLeftCenter = 6;
inline constexpr uint32_t kAlignBottomRight = 7;
inline constexpr uint32_t kAlignRightCenter = 8;

inline constexpr uint32_t kAlignmentCount = 9;

// Where each alignment's fixed point lies inside a size, as fractions of its width and height.
inline constexpr CL_Vec2<float> kAlignmentAnchors[kAlignmentCount] = {
    {0.0f, 0.0f},  // top left
    {0.5f, 0.5f},  // center
    {0.5f, 1.0f},  // bottom center
    {1.0f, 0.0f},  // top right
    {0.0f, 1.0f},  // bottom left
    {0.5f, 0.0f},  // top center
    {0.0f, 0.5f},  // left center
    {1.0f, 1.0f},  // bottom right
    {1.0f, 0.5f},  // right center
};

constexpr bool IsValidAlignment(uint32_t alignment)
{
    return alignment < kAlignmentCount;
}
