// The grid of tiles of a world: a width, a height and one tile per cell in one vector (cell (x, y)
// is element x + y * width). It reads and writes the tile-map section of the world's binary form,
// answers which tile lies where (by cell, pixel, index and rectangle), finds tiles by item, keeps
// the tiles' connection frames (WorldTileMapConnections.cpp), applies item placements and lock
// areas (WorldTileMapChanges.cpp), and searches paths over the grid (WorldTileMapPaths.cpp).
#pragma once

#include "world/Tile.h"
#include "world/TileExtraReserve.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class TileItemTraits;
class World;
struct ZezuUpdatePacket;

// The most tiles a map holds: 255 x 255.
inline constexpr uint32_t kMaxTileCount = 65025;
// Grids wider or taller than this cannot be represented: a tile keeps its column and row in a byte.
inline constexpr int32_t kMaxGridSide = 256;

// The modes of WorldTileMap::GetBlobFrame.
inline constexpr int32_t kBlobModeForeground = 0;
inline constexpr int32_t kBlobModeBackground = 1;
inline constexpr int32_t kBlobModeSteam = 2;

// What a path search that found no path read of the grid (WorldTileMap::FindPath's `reach`): the tiles it reached,
// and the tiles whose state stopped it from going further: those it found blocking (a wall, or the corner of a
// diagonal step) and, when walking, the tiles it found open under a step (a gap). When the search ran out of tiles
// to try (`complete`), the reached tiles are everything the start reaches, and while every wall still blocks and
// every gap is still open, nothing the start or any other reached tile reaches lies outside them: a goal outside
// stays out of reach of each, whatever else in the grid changes, without a search.
struct PathReach {
    bool complete = false;
    int32_t width = 0;
    int32_t height = 0;
    // By tile index.
    std::vector<bool> reached;
    std::vector<uint16_t> walls;
    std::vector<uint16_t> gaps;

    bool Reached(const Tile& tile) const { return tile.m_index < reached.size() && reached[tile.m_index]; }
    // Whether `map` has the grid the search read, with its walls and gaps as they were.
    bool StillHolds(const WorldTileMap& map) const;
};

class WorldTileMap {
public:
    WorldTileMap() = default;
    virtual ~WorldTileMap();
    WorldTileMap(const WorldTileMap&) = delete;
    WorldTileMap& operator=(const WorldTileMap&) = delete;

    // Reads (`write` false), writes or (null buffer, `write` set) measures the section at
    // `*offset`; `dataSize` is how many bytes the buffer holds. `bufferSize` switches on the 90 %
    // rule when not 0: the walk stops with `*abort` set once the offset passes 90 % of it. False
    // when a read is refused: a count above 65,025 or other than width x height, a size outside
    // 0..256, or records that run past the data; the map is then left empty or part read. A grid
    // read in full gets its tiles' positions and connection frames.
    bool Serialize(uint8_t* buffer, int dataSize, int* offset, bool write, uint8_t form, uint16_t version,
                   int bufferSize, bool* abort);

    // Null outside the grid. Inline: it is asked for every neighbour of every tile.
    Tile* GetTile(int32_t x, int32_t y) { return const_cast<Tile*>(static_cast<const WorldTileMap*>(this)->GetTile(x, y)); }
    const Tile* GetTile(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return nullptr;
        const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width);
        return index < m_tiles.size() ? &m_tiles[index] : nullptr;
    }
    Tile* GetTileAtPixel(CL_Vec2<float> point);
    Tile* GetTileByIndex(int32_t index);
    const Tile* GetTileByIndex(int32_t index) const;
    int32_t GetTileCount() const { return static_cast<int32_t>(m_tiles.size()); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    uint16_t GetCountedTileCount() const { return m_countedTiles; }
    World* GetWorld() const { return m_world; }
    void SetWorld(World* world) { m_world = world; }

    void GetTilesInRect(const CL_Rect<float>& rect, std::vector<Tile*>* out);
    void GetBlockingTilesInBox(float x, float y, float w, float h, std::vector<Tile*>* out, int32_t userID,
                               int32_t direction, int32_t platformFlag);
    Tile* FindSolidTileInBox(float x, float y, float w, float h, int32_t userID, bool skipType7);
    bool GetOccupiedTilesInBox(float x, float y, float w, float h, std::vector<Tile*>* out);
    bool IsSolidBelow(const Tile* tile) const;
    // Walk from the index in `*position`; callers loop until null (the position then is 0).
    Tile* FindNextTileWithItem(int32_t itemID, int32_t* position);
    Tile* FindNextTileWithItemType(int32_t itemType, int32_t* position);

    // Width and height 0 and every tile gone; the vector keeps its storage for the next grid.
    void Clear();
    // Width and height 0, with the tiles (and their extras) set aside out of the grid rather than
    // destroyed: the next read of a grid renews them in place, so that a load over a grid of the
    // same size writes each tile once instead of destroying, constructing and then reading it.
    void ClearKeepingTiles();
    // An extra for a tile of this map, as a new one is: during a read, one a renewed tile left.
    std::unique_ptr<TileExtra> TakeExtra() { return m_extraReserve.Take(); }
    // Exchanges the grid with `other`; each map keeps its world. Tile addresses do not change, so
    // pointers into the grid move with it.
    void SwapContents(WorldTileMap& other);

    // Connection frames.
    void UpdateConnections(Tile* tile);
    void UpdateTileConnections(int32_t x, int32_t y, bool withNeighbourhood);
    void UpdateNeighbourhoodConnections(int32_t x, int32_t y);
    void UpdateAllConnections();
    int32_t GetBlobFrame(const Tile* tile, int32_t mode) const;
    int32_t GetFlagBlobFrame(int32_t x, int32_t y, uint16_t flagMask) const;
    bool ConnectsForeground(int32_t x, int32_t y, int32_t item, int32_t side) const;
    bool ConnectsFacing(int32_t x, int32_t y, int32_t item, bool flip) const;
    bool ConnectsSteam(int32_t x, int32_t y) const;

    // Changes from the server.
    void PutItem(int32_t x, int32_t y, int32_t itemID);
    // `extra` holds `extraLength` bytes of the record's extra data.
    void ApplyLockArea(const ZezuUpdatePacket& record, const uint8_t* extra, uint32_t extraLength);
    void ClearGovernedTiles(const Tile* lockTile);

    // A* from `start` to `goal`; `path` gets the tiles from the goal back to the first step after
    // the start. `first` is emptied and stays empty. Bounded: a search that closes more nodes than
    // the map has tiles gives up. With `reach`, a search that finds no path says there what it read.
    bool FindPath(Tile* start, Tile* goal, std::vector<Tile*>* first, std::vector<Tile*>* path, bool walking,
                  bool level, PathReach* reach = nullptr);
    // How many searches of the grid FindPath has made (those that ended before looking at a tile not counted).
    uint32_t GetPathSearchCount() const { return m_pathSearchCount; }
    int32_t FindBackgroundSquare(const Tile* tile, int32_t* x, int32_t* y) const;

private:
    bool ConnectsBackground(int32_t x, int32_t y, int32_t background, int32_t onlyPairsOf) const;
    bool ConnectsFacingBackground(int32_t x, int32_t y, int32_t background, bool flip) const;
    uint16_t ComputeFrame(const Tile& tile, int32_t item, bool background, const TileItemTraits& traits) const;
    // Every tile's frames in one pass over the grid (WorldTileMapConnections.cpp): begun, told of
    // each row whose tiles are in, in order, and finished; or all at once.
    void UpdateFramesOfGrid(const TileItemTraits& traits);
    void BeginFramesOfGrid();
    void FrameRowFilled(int32_t y, const TileItemTraits& traits);
    void FinishFramesOfGrid(const TileItemTraits& traits);
    // The pass's scratch row of a layer's items (or glue marks) of row y, and its filling.
    uint16_t* FrameRow(int layer, bool glue, int32_t y);
    void FillFrameRow(int32_t y);
    // The frames of row y, with rows y - 1 to y + 1 filled.
    void UpdateFramesOfRow(int32_t y, const TileItemTraits& traits);
    // The eight neighbours of cell (x, y) in the order of the connection mask's bits; null outside.
    void GetNeighbours(int32_t x, int32_t y, const Tile* (&neighbours)[8]) const;
    void UpdateConnections(Tile& tile, const TileItemTraits& traits);

    int32_t m_width = 0;
    int32_t m_height = 0;
    uint16_t m_countedTiles = 0;
    std::vector<Tile> m_tiles;
    // The tiles ClearKeepingTiles set aside: no lookup sees them; the next read takes them back.
    std::vector<Tile> m_spareTiles;
    // The extras of the tiles a read renews, for the records of that read.
    TileExtraReserve m_extraReserve;
    World* m_world = nullptr;
    // Scratch of the frame pass, kept between passes.
    std::vector<uint16_t> m_frameRows;

    // Scratch of the path search, kept between searches so that a search touches only the cells
    // it visits: per tile, the search that last marked it and its open and best closed costs.
    struct PathMark {
        uint32_t search = 0;
        bool open = false;
        bool closed = false;
        float closedF = 0.0f;
    };
    std::vector<PathMark> m_pathMarks;
    uint32_t m_pathSearch = 0;
    uint32_t m_pathSearchCount = 0;
};

// The note letter that music tiles show for `row` of `rowCount` rows; "?" outside.
std::string GetNoteLetterForRow(int32_t row, int32_t rowCount);
