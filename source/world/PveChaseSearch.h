// The path search a chasing PvE character steers by, kept between frames: the answer stands until the character's
// tile or its target's changes or kKeptMs pass, a found path and a failed search alike. A search from the
// character's tile to a target out of its reach visits everything the character can reach, which on a large world
// costs more than a frame; such a search, once it has tried every tile it could reach, is not made again while the
// character stands on a tile it reached, the target on one it did not, and the tiles that stopped it (the walls
// around what it reached, the gaps under the steps it could not take) are as they were, which is checked at each
// of those changes and after kKeptMs: so a target moving about out of reach costs no search, and a way that opens
// is taken within kKeptMs.
#pragma once

#include "world/WorldTileMap.h"

#include <cstdint>

class Tile;

class PveChaseSearch {
public:
    static constexpr uint32_t kKeptMs = 250;

    // Searches from `own` to `goal` (tiles of `map`, neither null; walking: over ground only) unless the kept answer
    // holds for them at `now`. False when no path leads there.
    bool Update(WorldTileMap& map, Tile* own, Tile* goal, bool walking, uint32_t now);
    // The path's first tile other than the character's own; null when the path holds none (the character stands on
    // its target's tile). Only after Update answered true.
    const Tile* NextTile(WorldTileMap& map) const;

private:
    // Whether the failed search's reach shows the goal still out of reach of the character's tile.
    bool StillOutOfReach(const WorldTileMap& map, const Tile& own, const Tile& goal) const;
    void Keep(const WorldTileMap& map, const Tile& own, const Tile& goal, bool walking, uint32_t now);

    const WorldTileMap* m_map = nullptr;
    int32_t m_own = -1;
    int32_t m_goal = -1;
    bool m_walking = false;
    // When the answer was last found or confirmed.
    uint32_t m_keptSince = 0;
    bool m_found = false;
    // The index of the next tile; -1 for none.
    int32_t m_next = -1;
    // What a search that found no path read.
    PathReach m_reach;
};
