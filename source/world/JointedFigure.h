// The figure of seven jointed parts standing on a tile of item 10758: rising out of its base as the
// tile switches on, folding back as it switches off, and swaying while it stands, each tile at its own
// phase. Nothing is kept between draws: every call builds the figure from its template and poses it
// from the clock and its arguments.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

struct FigurePart {
    uint8_t kind = 0;  // the sway rule
    // The part's cells, (column, row) of "game/particles7.hxtex", shown in turn for 200 ms each.
    std::vector<CL_Vec2<int32_t>> cells;
    CL_Vec2<float> offset;  // from the parent's anchor, unscaled pixels
    float angle = 0.0f;     // degrees, clockwise on screen
    std::vector<FigurePart> children;

    // The offset from (0, 0) to its rest value while on (from its rest value to (0, 0) while off) as
    // `elapsed` runs over `duration`; for the part and all below it.
    void BlendOffset(bool on, int32_t elapsed, int32_t duration);
    // The sway at the game tick `gameTick` for the tile's `phase` in [0, 1), added to every angle.
    void AddSway(float phase, uint32_t gameTick);
};

// The figure at rest: base, trunk, head and two limbs of two parts each.
FigurePart BuildFigureTemplate();
// The anchor of a child: `offset` scaled by the zoom and turned by the parent's `radians`.
CL_Vec2<float> RotatePartOffset(CL_Vec2<float> anchor, CL_Vec2<float> offset, CL_Vec2<float> zoom, float radians);
// The part, then each child's whole figure in order, bottom centre at `anchor` (screen pixels).
void DrawFigurePart(CL_Vec2<float> anchor, uint32_t color, const FigurePart& part, CL_Vec2<float> zoom,
                    uint32_t systemTick);
// The whole figure: built, blended, swayed by the game tick and drawn at the camera's `zoom`.
void DrawJointedFigure(CL_Vec2<float> anchor, uint32_t color, bool on, int32_t elapsed, int32_t duration, float phase,
                       CL_Vec2<float> zoom);
