// Moving and growing float rectangles, and the offset of an alignment's fixed point in a size.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

// left and right += v.x, top and bottom += v.y.
void OffsetRect(CL_Rect<float>* rect, const CL_Vec2<float>& v);
// Pushes each side outwards by the border's matching side.
void ExpandRectByBorders(CL_Rect<float>* rect, const CL_Rect<float>& border);
// Where the alignment's fixed point lies inside `size`; (0, 0) for a value that names no alignment.
CL_Vec2<float> GetAlignmentOffset(uint32_t alignment, const CL_Vec2<float>& size);
