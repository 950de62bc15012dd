/*
 * Draws a pair of feet as two cells from neighbouring rows of one sheet column, either together
 * with each leg's lift or at two separate points.
 */
#include "itemrender/kit/TwoRowFeet.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"

CL_Vec2<float> FeetPointWithoutObjectOffsets(const AvatarRenderData& d, float x, float y)
{
    // The offsets are unscaled, so they are scaled before being taken out: x 100 with offset 4 at
    // scale 1.5 gives 94.
    const CL_Vec2<float> offset = d.SumRenderObjectOffsets();
    return {x - offset.x * d.m_scale.x, y - offset.y * d.m_scale.y};
}

void DrawTwoRowFeet(const AvatarRenderObject& object, SurfaceAnim* sheet, CL_Vec2<float> at, const TwoRowFeet& feet,
                    const CellDraw& how)
{
    const AvatarRenderData* d = object.m_pAvatarRenderData;
    if (!d)
        return;
    // For r = 3 the pair is rows 6 and 7; with backRow 1 the back foot shows 7 and the front foot
    // 6 + 1 - 1 = 6.
    const int32_t top = 2 * feet.cell.y;
    const float backLift = feet.lifted ? d->m_backLegOffset * object.m_scale.x : 0.0f;
    const float frontLift = feet.lifted ? d->m_frontLegOffset * object.m_scale.x : 0.0f;
    DrawItemCell(object, sheet, {feet.cell.x, top + feet.backRow}, {at.x, at.y + backLift}, how);
    DrawItemCell(object, sheet, {feet.cell.x, top + 1 - feet.backRow}, {at.x, at.y + frontLift}, how);
}

void DrawTwoRowFeetApart(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> first,
                         CL_Vec2<float> second, const CellDraw& how)
{
    DrawItemCell(object, sheet, {cell.x, 2 * cell.y}, first, how);
    DrawItemCell(object, sheet, {cell.x, 2 * cell.y + 1}, second, how);
}
