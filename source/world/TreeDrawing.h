// One tree as the world draws it at a world point: the tree of a tile, and the tree-like pets that
// take its look.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class ItemInfo;

// Flags of a tree drawing.
inline constexpr uint32_t kTreeUpsideDown = 0x1;
inline constexpr uint32_t kTreeFacingLeft = 0x20;

struct TreeDrawing {
    // The trunk and crown cells of the page-one sheet; the item before it is the tree's fruit.
    const ItemInfo* item = nullptr;
    // The world pixel at the middle of the trunk's foot (upside down: of its top).
    CL_Vec2<float> anchor;
    uint32_t trunkColor = 0xFFFFFFFF;
    uint32_t crownColor = 0xFFFFFFFF;
    uint32_t flags = 0;
    float scale = 1.0f;
    // Grown share 0..1; fruit shows only on a grown tree.
    float maturity = 1.0f;
    int32_t fruitCount = 0;
    // 0 still, 1 rising, 2 dancing, 3 falling: a rising tree's crown lags a pixel below its rest, a
    // falling one's a pixel above.
    int32_t frame = 0;
    // How far the crown swings to either side, in pixels at scale 1.
    float sway = 0.0f;
};
