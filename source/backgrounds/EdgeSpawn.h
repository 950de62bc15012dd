// Where the things that drift through the camera view (snowflakes, falling items) enter: anywhere
// in the view, or just outside one of its edges; and which edge a thing has left by.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

// side -1: a random point of rect. Otherwise by edge: 0 above the top, 1 below the bottom, 2 left
// of the left edge, 3 right of the right edge, `margin` outside it, at a random place along it.
CL_Vec2<float> EdgeSpawnPoint(const CL_Rect<float>& rect, int side, int edge, float margin);
// The edge to come back from after leaving rect by more than margin (left -> 3, right -> 2,
// bottom -> 0, top -> 1, tested in that order), or -1 while inside.
int ReentryEdge(const CL_Rect<float>& rect, float x, float y, float margin);
