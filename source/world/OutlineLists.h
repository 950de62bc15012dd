// The tiles that the range and row outlines run around: tiles covered by the horizontal reach of
// item 6142, and whole rows and columns covered by item 9270. Built by scanning the whole map, so
// they are kept across frames and rebuilt only when a tile of those items changes or the map is
// replaced. Entries name tiles by index, so a replaced map can never leave them pointing at freed
// tiles.
#pragma once

#include <cstdint>
#include <vector>

class WorldTileMap;

// The items whose tiles the range (6142) and row and column (9270) outlines run around.
inline constexpr uint16_t kRangeOutlineItem = 6142;
inline constexpr uint16_t kLineOutlineItem = 9270;
// Cap flags of an outline entry.
inline constexpr uint8_t kOutlineCapRight = 1;
inline constexpr uint8_t kOutlineCapTop = 2;
inline constexpr uint8_t kOutlineCapLeft = 4;
inline constexpr uint8_t kOutlineCapBottom = 8;

struct OutlineEntry {
    int32_t tileIndex = 0;
    uint8_t caps = 0;

    bool operator==(const OutlineEntry&) const = default;
};

struct OutlineLists {
    std::vector<OutlineEntry> range;
    std::vector<OutlineEntry> rows;
    std::vector<OutlineEntry> columns;
    bool built = false;
    // The map the lists were built from; another map means they must be built again.
    const WorldTileMap* builtFor = nullptr;
};

// Tiles inside the reach of item 6142 tiles on their row (to the left of a mirrored one), with a
// left cap at the start and a right cap at the end; empty without an item record for 6142.
std::vector<OutlineEntry> BuildRangeOutlineList(const WorldTileMap& map);
// Every tile of the rows (or columns) of item 9270 tiles switched to rows (or columns), with caps
// at the map's edges.
std::vector<OutlineEntry> BuildRowOutlineList(const WorldTileMap& map);
std::vector<OutlineEntry> BuildColumnOutlineList(const WorldTileMap& map);
