// The tile map's storage, its section of the world's binary form, and its lookups by cell, pixel,
// index, rectangle and item.
#include "world/WorldTileMap.h"

#include "world/TileItemTraits.h"
#include "world/World.h"
#include "world/WorldClock.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"

#include <cmath>
#include <memory>

namespace {

// A pixel coordinate divided by 32, truncated toward zero.
int32_t ToCell(float pixel) { return static_cast<int32_t>(std::trunc(pixel * 0.03125f)); }

// The truncation of a float that may lie outside the int range or be no number at all.
int32_t ToCellClamped(float pixel)
{
    if (std::isnan(pixel))
        return 0;
    return ToCell(std::clamp(pixel, -1.0e9f, 1.0e9f));
}

// How many tiles ahead of the read a renewed tile's extra is fetched.
constexpr uint32_t kExtraFetchDistance = 16;

// Extras lie apart from their tiles, wherever they were made. The extra of a tile the read renews
// soon is fetched into the cache ahead of it, so that its renewal for the next record finds it there.
void FetchExtraAhead(const Tile& tile)
{
    const auto* extra = reinterpret_cast<const char*>(tile.m_extra.get());
    if (extra == nullptr)
        return;
    constexpr size_t kCacheLine = 64;
    for (size_t at = 0; at < sizeof(TileExtra); at += kCacheLine)
        __builtin_prefetch(extra + at, 1);
}

}  // namespace

WorldTileMap::~WorldTileMap() = default;

bool WorldTileMap::Serialize(uint8_t* buffer, int dataSize, int* offset, bool write, uint8_t form, uint16_t version,
                             int bufferSize, bool* abort)
{
    *abort = false;
    FieldMover f(buffer, dataSize, offset, write);
    int32_t width = m_width;
    int32_t height = m_height;
    uint32_t count = static_cast<uint32_t>(m_tiles.size());
    f.Value(width);
    f.Value(height);
    f.Value(count);
    if (!f.Ok())
        return false;
    if (count > kMaxTileCount) {
        LogError("Map wants to load %d tiles?  <vader> NOOOOoooo", static_cast<int32_t>(count));
        return false;
    }
    size_t renewed = 0;
    if (!write) {
        const bool sizeFits = width >= 0 && height >= 0 && width <= kMaxGridSide && height <= kMaxGridSide;
        if (!sizeFits || int64_t{width} * height != count) {
            LogError("Map of %d x %d cells holds %u tiles, refused", width, height, count);
            return false;
        }
        m_width = width;
        m_height = height;
        // Tiles of a grid still in place keep their state: the reader takes each out of the registry
        // as it stood. Tiles taken back from aside are renewed before their records are read.
        if (m_tiles.empty()) {
            m_tiles.swap(m_spareTiles);
            renewed = std::min<size_t>(m_tiles.size(), count);
        }
        m_spareTiles.clear();
        m_tiles.resize(count);
    }

    m_countedTiles = 0;
    const TileItemTraits& traits = TileItemTraits::Current();
    const uint32_t now = GetWorldTick();
    const int abortLimit = static_cast<int>(bufferSize * 0.9);
    const bool reading = !write;
    const TileRecordSource source{buffer, dataSize, m_world, form, version, &traits, now};
    // A grid being read gets each row's connection frames once the row below it is in.
    int32_t x = 0;
    int32_t y = 0;
    const auto nextCell = [&] {
        if (++x < m_width)
            return;
        FrameRowFilled(y, traits);
        x = 0;
        ++y;
    };
    if (reading)
        BeginFramesOfGrid();
    uint32_t j = 0;
    for (; j < count; ++j) {
        if (bufferSize != 0 && *offset > abortLimit) {
            LogError("WorldTileMap::Serialize() [fatal failed in serailziation] offset %d has reach risk level, abort serailization",
                     *offset);
            *abort = true;
            break;
        }
        Tile& tile = m_tiles[j];
        if (reading) {
            // Placed before its record is read, so the registry sees each tile at its own index.
            if (j < renewed) {
                if (j + kExtraFetchDistance < renewed)
                    FetchExtraAhead(m_tiles[j + kExtraFetchDistance]);
                if (!tile.RenewFromRecord(source, offset, x, y, m_width, m_extraReserve))
                    return false;
            } else {
                tile.SetPosition(x, y, m_width);
                if (!tile.ReadRecord(source, offset))
                    return false;
            }
            if (traits.IsFading(tile.m_background)) {
                tile.m_foregroundFade = 1.0f;
                tile.m_backgroundFade = 1.0f;
            }
            if (traits.IsLock(tile.m_foreground))
                tile.ClearFlags(TILEFLAG_TREE_MASK);
            nextCell();
        } else if (!tile.Serialize(buffer, dataSize, offset, write, m_world, form, version)) {
            return false;
        }
        if ((tile.m_flags & TILEFLAG_COUNTED) != 0)
            ++m_countedTiles;
    }
    if (reading) {
        // Tiles an abort left unread still lie at their places, with their frames.
        for (; j < count; ++j) {
            if (j < renewed)
                m_tiles[j].Renew(m_extraReserve);
            m_tiles[j].SetPosition(x, y, m_width);
            nextCell();
        }
        FinishFramesOfGrid(traits);
        m_extraReserve.Clear();
    }
    return true;
}

Tile* WorldTileMap::GetTileAtPixel(CL_Vec2<float> point)
{
    if (!(point.x >= 0.0f) || !(point.y >= 0.0f))
        return nullptr;
    return GetTile(ToCellClamped(point.x), ToCellClamped(point.y));
}

Tile* WorldTileMap::GetTileByIndex(int32_t index)
{
    return const_cast<Tile*>(static_cast<const WorldTileMap*>(this)->GetTileByIndex(index));
}

const Tile* WorldTileMap::GetTileByIndex(int32_t index) const
{
    if (index < 0 || index >= GetTileCount())
        return nullptr;
    return &m_tiles[static_cast<size_t>(index)];
}

void WorldTileMap::GetTilesInRect(const CL_Rect<float>& rect, std::vector<Tile*>* out)
{
    const int32_t firstColumn = std::max(ToCellClamped(rect.left), -1);
    const int32_t lastColumn = std::min(ToCellClamped(rect.right - 1.0f), m_width);
    const int32_t firstRow = std::max(ToCellClamped(rect.top), -1);
    const int32_t lastRow = std::min(ToCellClamped(rect.bottom - 1.0f), m_height);
    for (int32_t x = firstColumn; x <= lastColumn; ++x) {
        for (int32_t y = firstRow; y <= lastRow; ++y) {
            Tile* tile = GetTile(x, y);
            if (tile != nullptr)
                out->push_back(tile);
        }
    }
}

void WorldTileMap::GetBlockingTilesInBox(float x, float y, float w, float h, std::vector<Tile*>* out, int32_t userID,
                                         int32_t direction, int32_t platformFlag)
{
    std::vector<Tile*> near;
    GetTilesInRect(CL_Rect<float>(x, y, x + w + 32.0f, y + h + 32.0f), &near);
    for (Tile* tile : near) {
        bool blocks = tile->IsSolidFor(userID, m_world, false);
        if (!blocks) {
            const ItemInfo* item = GetItemInfoManager()->GetItem(tile->m_foreground);
            const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
            blocks = item != nullptr && item->collisionType == 5 &&
                     ((direction > 0 && flipped) || (direction < 0 && !flipped));
        }
        if (!blocks)
            continue;
        if (platformFlag >= 0 && tile->m_collisionType == 7)
            continue;
        const CL_Rect<float>& r = tile->m_rect;
        if (x + w > r.left && r.left + 32.0f > x && y + h > r.top && r.top + 32.0f > y)
            out->push_back(tile);
    }
}

Tile* WorldTileMap::FindSolidTileInBox(float x, float y, float w, float h, int32_t userID, bool skipType7)
{
    std::vector<Tile*> near;
    GetTilesInRect(CL_Rect<float>(x, y, x + w + 32.0f, y + h + 32.0f), &near);
    for (Tile* tile : near) {
        if (!tile->IsSolidFor(userID, m_world, false))
            continue;
        if (skipType7 && tile->m_collisionType == 7)
            continue;
        const CL_Rect<float>& r = tile->m_rect;
        const float bottom = tile->m_collisionType == 2 ? r.top + 1.0f : r.top + 32.0f;
        if (x + w > r.left && x < r.left + 32.0f && y + h > r.top && y < bottom)
            return tile;
    }
    return nullptr;
}

bool WorldTileMap::GetOccupiedTilesInBox(float x, float y, float w, float h, std::vector<Tile*>* out)
{
    std::vector<Tile*> near;
    GetTilesInRect(CL_Rect<float>(x, y, x + w + 32.0f, y + h + 32.0f), &near);
    bool any = false;
    for (Tile* tile : near) {
        const bool occupied = tile->GetVisibleForeground() != 0 || (tile->m_flags & TILEFLAG_COUNTED) != 0;
        const CL_Rect<float>& r = tile->m_rect;
        if (occupied && x + w > r.left && r.left + 32.0f > x && y + h > r.top && r.top + 32.0f > y) {
            out->push_back(tile);
            any = true;
        }
    }
    return any;
}

bool WorldTileMap::IsSolidBelow(const Tile* tile) const
{
    const Tile* below = GetTile(tile->m_x, tile->m_y + 1);
    return below != nullptr && below->IsBlockingNow();
}

Tile* WorldTileMap::FindNextTileWithItem(int32_t itemID, int32_t* position)
{
    for (int32_t i = std::max(*position, 0); i < GetTileCount(); ++i) {
        Tile& tile = m_tiles[static_cast<size_t>(i)];
        if (tile.GetVisibleForeground() == itemID) {
            *position = i + 1;
            return &tile;
        }
    }
    *position = 0;
    return nullptr;
}

Tile* WorldTileMap::FindNextTileWithItemType(int32_t itemType, int32_t* position)
{
    const ItemInfoManager& items = *GetItemInfoManager();
    for (int32_t i = std::max(*position, 0); i < GetTileCount(); ++i) {
        Tile& tile = m_tiles[static_cast<size_t>(i)];
        if (tile.GetVisibleForeground() == 0)
            continue;
        const ItemInfo* item = items.GetItem(tile.m_foreground);
        if (item != nullptr && item->type == itemType) {
            *position = i + 1;
            return &tile;
        }
    }
    *position = 0;
    return nullptr;
}

void WorldTileMap::Clear()
{
    m_width = 0;
    m_height = 0;
    // Destroying the tiles frees their extras; the storage stays for the next grid.
    m_tiles.clear();
    m_spareTiles.clear();
    m_extraReserve.Clear();
}

void WorldTileMap::ClearKeepingTiles()
{
    m_width = 0;
    m_height = 0;
    // At most one grid waits aside: with tiles aside already, those in place go.
    if (m_spareTiles.empty())
        m_spareTiles.swap(m_tiles);
    m_tiles.clear();
}

void WorldTileMap::SwapContents(WorldTileMap& other)
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_countedTiles, other.m_countedTiles);
    m_tiles.swap(other.m_tiles);
    m_pathMarks.swap(other.m_pathMarks);
    std::swap(m_pathSearch, other.m_pathSearch);
}

std::string GetNoteLetterForRow(int32_t row, int32_t rowCount)
{
    if (row < 0 || row >= rowCount)
        return "?";
    const int32_t remainder = ((row - 2) % 7 + 7) % 7;
    return std::string(1, static_cast<char>('G' - remainder));
}
