// What the server says the local player has switched on in the current world: five slots of
// activated tiles, a remembered tile, the single lit tile of item 4742, and the flame, gong and door
// states. Tiles are kept by their index in the world's tile map (-1 for none), never by pointer, so
// a replaced world leaves nothing dangling.
#pragma once

#include <array>
#include <cstdint>

struct ActivatedTiles {
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kNoTile = -1;

    std::array<int32_t, kSlotCount> slots{kNoTile, kNoTile, kNoTile, kNoTile, kNoTile};
    int32_t pendingX = kNoTile;
    int32_t pendingY = kNoTile;
    int32_t litTile = kNoTile;
    bool flameOn = false;
    bool gongOn = false;
    bool doorOpen = false;
};
