// The pool of moving items: made from the tiles that keep them, refreshed when such a tile changes.
#include "world/TileBoundEffectPool.h"

#include "engine/core/FloatToInt.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/TileOccupant.h"
#include "world/WorldClock.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// RefreshTile builds records only for tiles that show an item with this effect, whereas this
// background, which has no records of its own, only schedules a rebuild when placed.
constexpr int32_t kTileEffectAreaBackground = 3004;
constexpr int32_t kItemListTile = 3002;
constexpr uint8_t kItemListExtra = 25;
constexpr int32_t kItemListTileType = 63;
constexpr int32_t kOccupantTile = 5530;
constexpr int32_t kOccupantTileType = 109;
constexpr uint8_t kHighlightFlag = 0x10;
constexpr uint32_t kTileEffectRebuildDelayMs = 2000;

}  // namespace

// Silently does nothing without a map, since the new record needs one to walk its starting path.
// Growing the vector can move its records, so pointers from FindAtTile must not be kept across a
// call.
void TileBoundEffectPool::Add(int32_t itemId, int32_t weight, int32_t tileX, int32_t tileY, CL_Vec2<float> home,
                              bool highlight)
{
    const WorldTileMap* map = m_renderer.GetTileMap();
    if (!map)
        return;
    // A freed record is used again even when the pool is full, so a refreshed tile of a full pool
    // shows its items again.
    auto free = std::find_if(m_effects.begin(), m_effects.end(), [](const TileBoundEffect& e) { return !e.active; });
    if (free == m_effects.end() && m_effects.size() >= kMaxRecords)
        return;
    TileBoundEffect& effect = free != m_effects.end() ? *free : m_effects.emplace_back();
    effect = TileBoundEffect{};
    effect.itemId = itemId;
    effect.weight = weight;
    effect.tileX = tileX;
    effect.tileY = tileY;
    effect.home = home;
    effect.highlight = highlight;
    // Reset returns at once for an inactive record and reads weight, home, tile and sinker, so all
    // of these are set before it runs.
    effect.active = true;
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemId);
    // An unknown item counts as no sinker. Step clears this flag once an occupant's second state
    // is set, and only making the record anew sets it again.
    effect.sinker = item && item->visualEffect == 32;
    effect.Reset(*map);
}

// A list tile can own several records; the first active one in pool order is returned, or null.
// The pointer holds until the pool grows or is cleared.
TileBoundEffect* TileBoundEffectPool::FindAtTile(int32_t tileX, int32_t tileY)
{
    auto found = std::find_if(m_effects.begin(), m_effects.end(), [tileX, tileY](const TileBoundEffect& e) {
        return e.active && e.tileX == tileX && e.tileY == tileY;
    });
    return found == m_effects.end() ? nullptr : &*found;
}

void TileBoundEffectPool::RefreshTile(int32_t tileX, int32_t tileY)
{
    // Freeing comes before the early returns below, so a tile that has lost its items or its area
    // still gives up its records. They stay in the vector for Add to reuse.
    for (TileBoundEffect& effect : m_effects) {
        if (effect.tileX == tileX && effect.tileY == tileY)
            effect.active = false;
    }
    const WorldTileMap* map = m_renderer.GetTileMap();
    const Tile* tile = map ? map->GetTile(tileX, tileY) : nullptr;
    if (!tile || !tile->m_extra || !HasTileBoundEffect(tile->GetVisibleForeground()))
        return;
    const TileExtra& extra = *tile->m_extra;
    int32_t homeX = 0;
    int32_t homeY = 0;
    const int32_t size = map->FindBackgroundSquare(tile, &homeX, &homeY);
    if (size == 0)
        return;
    const CL_Vec2<float> home{static_cast<float>(homeX), static_cast<float>(homeY)};
    if (tile->GetVisibleForeground() == kOccupantTile) {
        const std::optional<TileOccupant> occupant = GetTileOccupant(extra);
        // An item id the server sends past the signed range names no item.
        if (occupant && occupant->itemId > 0)
            Add(occupant->itemId, occupant->weight, tileX, tileY, home, false);
        return;
    }
    if (extra.m_type != kItemListExtra)
        return;
    const bool highlight = (extra.m_flags & kHighlightFlag) != 0;
    // The list alternates item and weight. Testing i + 1 skips an unpaired last entry and keeps an
    // empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < extra.m_list.size(); i += 2) {
        const int32_t weight = extra.m_list[i + 1];
        // The factor is not capped at 2 here: weight 50 gives 1.1 and needs a square of size 2,
        // while weight 200 gives 2.1 and needs size 3.
        if (static_cast<float>(size) > GetTileBoundEffectScale(weight))
            Add(extra.m_list[i], weight, tileX, tileY, home, highlight);
    }
}

void TileBoundEffectPool::OnTileRecordRead(int32_t tileX, int32_t tileY, uint16_t shownBefore, bool inList)
{
    const WorldTileMap* map = m_renderer.GetTileMap();
    const Tile* tile = map ? map->GetTile(tileX, tileY) : nullptr;
    if (!tile)
        return;
    const uint16_t shown = tile->GetVisibleForeground();
    const bool refresh = inList ? HasTileBoundEffect(shown) : (shown == kItemListTile || shownBefore == kItemListTile);
    if (refresh)
        RefreshTile(tileX, tileY);
}

void TileBoundEffectPool::Rebuild()
{
    const WorldTileMap* map = m_renderer.GetTileMap();
    if (!map) {
        Clear();
        return;
    }
    // The item lists first, then the single occupants.
    const std::pair<int32_t, uint8_t> kinds[] = {{kItemListTileType, kItemListExtra},
                                                 {kOccupantTileType, kExtraProducer}};
    // The order matters when the pool is nearly full, as the first tiles refreshed take the free
    // records.
    for (const auto& [itemType, extraType] : kinds) {
        for (int32_t index = 0; index < map->GetTileCount(); ++index) {
            const Tile& tile = *map->GetTileByIndex(index);
            const ItemInfo* item = GetItemInfoManager()->GetItem(tile.GetVisibleForeground());
            if (item && item->type == itemType && tile.HasExtraOfType(extraType))
                RefreshTile(tile.m_x, tile.m_y);
        }
    }
}

void TileBoundEffectPool::OnTilePlaced(int32_t tileX, int32_t tileY)
{
    const WorldTileMap* map = m_renderer.GetTileMap();
    const Tile* tile = map ? map->GetTile(tileX, tileY) : nullptr;
    if (!tile)
        return;
    if (tile->HasExtraOfType(kItemListExtra))
        RefreshTile(tileX, tileY);
    else if (tile->m_background == kTileEffectAreaBackground)
        m_rebuildTime = GetWorldTick() + kTileEffectRebuildDelayMs;
}

void TileBoundEffectPool::OnTileRemoved(int32_t tileX, int32_t tileY)
{
    RefreshTile(tileX, tileY);
    m_rebuildTime = GetWorldTick() + kTileEffectRebuildDelayMs;
}

void TileBoundEffectPool::Update(float seconds)
{
    // Zero means no rebuild is pending. The signed difference survives the tick wrapping: a time
    // of 0xFFFFFFF0 and a tick of 5 give 21, which is due.
    if (m_rebuildTime != 0 && static_cast<int32_t>(GetWorldTick() - m_rebuildTime) >= 0) {
        m_rebuildTime = 0;
        Rebuild();
    }
    const WorldTileMap* map = m_renderer.GetTileMap();
    if (!map)
        return;
    for (TileBoundEffect& effect : m_effects)
        effect.Step(*map, seconds);
}

void TileBoundEffectPool::Draw(float graphicDetail)
{
    // A detail of 0.5 allows the first 50 records, freed ones included. Negative values become 0
    // before the unsigned cast, which would otherwise make them huge.
    const size_t allowed = static_cast<size_t>(std::max(0, TruncateToInt(graphicDetail * 100.0f)));
    const size_t count = std::min(allowed, m_effects.size());
    for (size_t i = 0; i < count; ++i)
        m_effects[i].Draw(m_renderer);
}
