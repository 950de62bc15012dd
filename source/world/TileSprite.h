// One item sheet as the tile drawing uses it: cells by linear index (column = cell mod columns), drawn
// at the camera's zoom unless a case scales them, turned about the draw point, through the global
// render batcher unless drawn at once.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"

#include <cstdint>

struct TileSprite {
    SurfaceAnim* sheet;
    int32_t columns;
    CL_Vec2<float> zoom;

    void Draw(int32_t cell, const CL_Vec2<float>& at, uint32_t alignment, uint32_t color, bool flip,
              float rotation = 0.0f, CL_Vec2<float> scale = {}, bool batched = true) const
    {
        DrawAt(cell % columns, cell / columns, at, alignment, color, flip, rotation, scale, batched);
    }

    void DrawAt(int32_t column, int32_t row, const CL_Vec2<float>& at, uint32_t alignment, uint32_t color, bool flip,
                float rotation = 0.0f, CL_Vec2<float> scale = {}, bool batched = true) const
    {
        if (scale.x == 0.0f && scale.y == 0.0f)
            scale = zoom;
        sheet->BlitScaledAnim(at.x, at.y, column, row, scale, alignment, color, rotation, at, flip, false,
                              batched ? &g_globalBatcher : nullptr);
    }
};
