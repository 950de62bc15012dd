// The state of one DrawTile call that its item cases share: the item and tile, the layer and pass,
// the colour input and the colour chosen, the cell, the flip flag, the position (the caller's, moved
// in place by the cases that move it), the sheet, and the two clocks.
#pragma once

#include "world/TileSprite.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ItemInfo;
class Tile;
class TileExtra;

struct TileDraw {
    const ItemInfo& item;
    Tile* tile;        // null for a filler cell
    uint16_t shown;    // the tile's visible foreground; 0 without a tile
    bool background;
    bool latePass;
    uint32_t colorInput;
    uint32_t color;
    int32_t cell;
    bool flip;
    CL_Vec2<float>& position;
    // The point of the main draw: the position unless a late-pass case moves it.
    CL_Vec2<float> drawAt;
    TileSprite sprite;
    // The sheet has a picture and a grid to draw from.
    bool usable;
    uint32_t gameTick;
    uint32_t systemTick;

    CL_Vec2<float> Zoom() const { return sprite.zoom; }
    CL_Vec2<float> Centre() const { return {position.x + 16.0f * sprite.zoom.x, position.y + 16.0f * sprite.zoom.y}; }
    CL_Vec2<float> Bottom() const { return {position.x + 16.0f * sprite.zoom.x, position.y + 32.0f * sprite.zoom.y}; }
    // The tile's remaining time in ms: 0 once the game tick has reached its timer.
    uint32_t Remaining() const;
    // The item's glow, 0 to 1 over its period, each row a 13th and each column a 10th of the period
    // later than the one before; for a tile only.
    float GlowPulse() const;
    TileExtra* Extra() const;
    bool IsForeground() const { return !background; }
};
