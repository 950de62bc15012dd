// Feet items whose sheet holds the two feet of a pair in one column, one row above the other: the
// item's cell (c, r) stands for the feet at (c, 2r) and (c, 2r + 1). The back foot is drawn first,
// then the front foot, each lowered by its leg's lift (the avatar's back and front leg offsets times
// the horizontal scale, as the feet layer lifts bare feet) unless the item keeps its feet level.
// Feet drawn where the worn objects do not move the body start from FeetPointWithoutObjectOffsets.
#pragma once

#include "itemrender/kit/ItemDraw.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class AvatarRenderObject;
class SurfaceAnim;

struct TwoRowFeet {
    // (column, r): the feet show rows 2r and 2r + 1 of the column.
    ItemCell cell;
    // The row of the pair the back foot shows (0: 2r, 1: 2r + 1); the front foot shows the other.
    int32_t backRow = 0;
    // Each foot follows its leg's lift.
    bool lifted = true;
};

// (x, y) with the offsets the avatar's worn objects give its body taken back out.
CL_Vec2<float> FeetPointWithoutObjectOffsets(const AvatarRenderData& d, float x, float y);
// Both feet at `at`, with `how` (its size is usually the pass scale, alignment bottom centre).
void DrawTwoRowFeet(const AvatarRenderObject& object, SurfaceAnim* sheet, CL_Vec2<float> at, const TwoRowFeet& feet,
                    const CellDraw& how);
// The pair's cells apart and level: (c, 2r) at `first`, (c, 2r + 1) at `second`, with `how`.
void DrawTwoRowFeetApart(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> first,
                         CL_Vec2<float> second, const CellDraw& how);
