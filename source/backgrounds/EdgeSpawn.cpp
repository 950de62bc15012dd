/*
 * Picks entry points around a rectangle and tells which edge a departed thing should re-enter by.
 */
#include "source/backgrounds/EdgeSpawn.h"

#include "engine/util/RandomUtils.h"

CL_Vec2<float> EdgeSpawnPoint(const CL_Rect<float>& rect, int side, int edge, float margin)
{
    if (side == -1) {
        const float x = RandomRangeFloat(rect.left, rect.right);
        return {x, RandomRangeFloat(rect.top, rect.bottom)};
    }
    if (edge == 0 || edge == 1)
        return {RandomRangeFloat(rect.left, rect.right), edge == 0 ? rect.top - margin : rect.bottom + margin};
    return {edge == 2 ? rect.left - margin : rect.right + margin, RandomRangeFloat(rect.top, rect.bottom)};
}

// Comparisons are strict, so a point spawned exactly on the margin counts as inside and is not
// sent back at once. Past a corner, left and right win over bottom and top.
int ReentryEdge(const CL_Rect<float>& rect, float x, float y, float margin)
{
    if (x < rect.left - margin)
        return 3;
    if (x > rect.right + margin)
        return 2;
    if (y > rect.bottom + margin)
        return 0;
    if (y < rect.top - margin)
        return 1;
    return -1;
}
