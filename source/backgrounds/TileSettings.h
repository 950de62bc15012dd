// The settings a background reads from a world tile: the tile's shown foreground and the members of
// its extra in the roles the backgrounds give them. One place names which stored member plays
// which role.
#pragma once

#include <cstdint>

class Tile;
class World;

struct TileSettings {
    bool present = false;  // the tile exists, shows item `item` and has an extra
    int32_t value = 0;
    uint8_t flags = 0;
    int32_t itemId = 0;
    int32_t extraWord = 0;
};

// Present only when the tile exists, has an extra and shows `item` in front.
TileSettings ReadTileSettings(const Tile* tile, int32_t item);
// The extra word of any tile with an extra (the world lock's settings); 0 without one.
int32_t ReadExtraWord(const Tile* tile);
// The first tile of the world's map, in index order, whose shown foreground is `item`; null
// without a world or such a tile.
const Tile* FirstTileOf(const World* world, int32_t item);
