// A copy of an item tumbling through world space behind the tiles (the Pineapple and Mascot
// backgrounds keep 100, smallest and slowest first), the sky colour taken from an item's colour,
// and the drawing of one falling item.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ItemInfo;
class SurfaceAnim;

struct FallingItem {
    // side -1: anywhere in rect; 0 to 3: at the top, bottom, left or right edge half of the time.
    void Spawn(const CL_Rect<float>& rect, int side, float fallSpeed);
    // True when the item left the rect and was spawned anew. `keepFlip` leaves the facing alone.
    bool Update(const CL_Rect<float>& rect, bool spinOn, float fallSpeed, float seconds, bool keepFlip = false);

    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
    float depth = 1.0f;
    bool flip = false;
};

// An opaque sky colour from an item colour (alpha low byte, then red, green, blue), inverted on
// request; very dark colours are lifted to 20 so the sky is never black.
uint32_t BackgroundColorFromItemColor(uint32_t color, bool invert);

// The item at the falling item's screen point ((x, y) - camera) x zoom, at scale size x depth,
// turned and mirrored as the falling item is. `seedSheet` is the sheet seeds are drawn from.
void DrawFallingItem(const ItemInfo& item, const FallingItem& falling, const CL_Vec2<float>& cameraPos, float zoom,
                     float size, SurfaceAnim* seedSheet);
