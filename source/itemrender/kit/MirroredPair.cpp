/*
 * Offsets the two copies from the centre by the same scaled span: with center.x 100, span 10 and
 * scale.x 2 they land at 80 and 120.
 */
#include "itemrender/kit/MirroredPair.h"

void DrawMirroredPair(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> center,
                      CL_Vec2<float> scale, const MirroredPairSpec& spec, CellDraw how)
{
    const float y = center.y - spec.lift * scale.y;
    how.mirror = false;
    DrawItemCell(object, sheet, cell, {center.x - spec.span * scale.x, y}, how);
    how.mirror = true;
    DrawItemCell(object, sheet, cell, {center.x + spec.span * scale.x, y}, how);
}
