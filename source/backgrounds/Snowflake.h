// A snowflake drifting through world space, respawned at an edge of the camera view when it leaves
// it; the snow scenes keep 250.
#pragma once

#include "engine/core/CL_Rect.h"

struct Snowflake {
    // side -1: anywhere in rect; 0 to 3: at the top, bottom, left or right edge half of the time,
    // at a random edge otherwise.
    void Spawn(const CL_Rect<float>& rect, int side);
    // True when the flake left the rect and was spawned anew. `wind` in pixels per second.
    bool Update(const CL_Rect<float>& rect, float wind, float seconds);

    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float rotation = 0.0f;
};
