// Where a robot's or a robot shot's frame lies on its sheet. The frame numbers are sums of values of
// the item database, which may be anything the int holds: a frame the sheet does not have is drawn
// from no cell at all, rather than from texture beyond the sheet's edge.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/renderer/SurfaceAnim.h"

#include <algorithm>
#include <cstdint>

// The cell of `frame`, counted along the sheet's rows; false for a frame outside the sheet.
inline bool FindRobotSheetCell(const SurfaceAnim& sheet, int64_t frame, CL_Vec2<int32_t>* cell)
{
    const int64_t across = std::max(sheet.GetFramesX(), 1);
    const int64_t down = std::max(sheet.GetFramesY(), 1);
    if (frame < 0 || frame >= across * down)
        return false;
    *cell = {static_cast<int32_t>(frame % across), static_cast<int32_t>(frame / across)};
    return true;
}
