// Wings and other sprites drawn as a pair about a point: the same cell to the left, unmirrored, and
// to the right, mirrored, `span` scaled pixels from the point (and `lift` scaled pixels above it).
#pragma once

#include "itemrender/kit/ItemDraw.h"

#include "engine/core/CL_Vec2.h"

class AvatarRenderObject;
class SurfaceAnim;

struct MirroredPairSpec {
    float span = 0.0f;
    float lift = 0.0f;
};

// Both sides with `how` (its mirror flag is each side's own); `scale` multiplies span and lift.
void DrawMirroredPair(const AvatarRenderObject& object, SurfaceAnim* sheet, ItemCell cell, CL_Vec2<float> center,
                      CL_Vec2<float> scale, const MirroredPairSpec& spec, CellDraw how);
