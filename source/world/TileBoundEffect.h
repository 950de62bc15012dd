// One item shown moving inside the tiles of its owner: a sprite that wanders in its area, turns at
// the edges, sinks and hops when its item is a bottom kind, pulses while it moves and grows with its
// weight. The world renderer's TileBoundEffectPool keeps them.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class WorldCamera;
class WorldRenderer;
class WorldTileMap;

// The weight in pounds at which an item is at its full size and glows; 200 for unlisted items.
int32_t GetPerfectWeight(int32_t itemId);

// The size factor of a weight before it is capped at 2.
float GetTileBoundEffectScale(int32_t weight);

struct TileBoundEffect {
    // Back to its home, course chosen at random, then 100 steps of 0.1 s along it.
    void Reset(const WorldTileMap& map);
    void Step(const WorldTileMap& map, float seconds);
    // Whether its box moved by (dx, dy) touches only tiles of its area.
    bool CanMoveBy(const WorldTileMap& map, float dx, float dy) const;
    void Draw(WorldRenderer& renderer) const;

    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    CL_Vec2<float> home{0.0f, 0.0f};
    float scale = 0.0f;
    float angle = 0.0f;
    float timer = 0.0f;
    bool active = false;
    bool highlight = false;
    bool sinker = false;
    int32_t weight = 0;
    int32_t itemId = 0;
    int32_t tileX = 0;
    int32_t tileY = 0;
};
