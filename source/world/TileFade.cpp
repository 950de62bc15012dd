// Darkness that clears around the local player: every fading background carries a darkness value
// that rises back toward fully dark, is smoothed with its neighbours, and is pulled down where the
// player sees the tile or the tile holds a light. The darkness overlay draws it a frame later.
#include "world/WorldRenderer.h"

#include "items/ItemInfo.h"
#include "items/PlayerItems.h"
#include "source/items/ItemPredicates.h"
#include "world/ILocalPlayer.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

// Clothing slots the sight rows read.
constexpr int kSightHatSlot = 0;
constexpr int kSightShoesSlot = 3;
constexpr int kSightHandSlot = 5;
constexpr int kSightChestSlot = 8;

// Worn items that widen the sight, in tiles; each row counts on its own.
struct SightItemRow {
    int slot;
    uint16_t item;
    int32_t tiles;
};
constexpr SightItemRow kSightItemRows[] = {
    {kSightHandSlot, 3792, 3},  {kSightHatSlot, 3574, 3},   {kSightHandSlot, 214, 2},   {kSightHandSlot, 3680, 2},
    {kSightShoesSlot, 3696, 3}, {kSightShoesSlot, 6376, 3}, {kSightHatSlot, 4820, 3},   {kSightHatSlot, 6782, 3},
    {kSightShoesSlot, 8812, 3}, {kSightHandSlot, 9356, 3},  {kSightHatSlot, 9364, 3},   {kSightHatSlot, 10206, 3},
    {kSightChestSlot, 10246, 5}, {kSightHandSlot, 10278, 3},
};

// In tiles of 32 pixels, so ordinary sight ends at 192; kWideSightHandItem alone goes past it, to
// 320.
constexpr int32_t kSightTileLimit = 6;
constexpr uint16_t kWideSightHandItem = 8962;
constexpr int32_t kWideSightTiles = 10;
constexpr uint16_t kLanternHandItem = 3578;

const PlayerItems* LocalPlayerItems()
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    return player ? player->GetPlayerItems() : nullptr;
}

}  // namespace

// The base of 1 tile, or 5 with the lantern, grows by the matching rows and the worn light. Hat
// 3574 and shoes 3696 give 1 + 3 + 3 = 7, cut to 6, or 192 pixels.
float GetSightRadius()
{
    const PlayerItems* items = LocalPlayerItems();
    const auto worn = [items](int slot) -> uint16_t { return items ? items->GetClothing(slot) : 0; };
    // Wide enough for the worn light, which the item database sets to anything the int holds.
    int64_t tiles = worn(kSightHandSlot) == kLanternHandItem ? 5 : 1;
    for (const SightItemRow& row : kSightItemRows) {
        if (worn(row.slot) == row.item)
            tiles += row.tiles;
    }
    if (items) {
        tiles += items->GetWornLightRadius();
        if (items->IsWornLightActive())
            tiles = kSightTileLimit;
    }
    tiles = std::clamp<int64_t>(tiles, 0, kSightTileLimit);
    // Comes after the clamp, which would otherwise cut the 10 tiles to 6.
    if (worn(kSightHandSlot) == kWideSightHandItem)
        tiles = kWideSightTiles;
    return 32.0f * static_cast<float>(tiles);
}

// Measures between top-left corners, then asks for a clear line. Without a player *distanceOut is
// left unset, so it may be read only after a true result.
bool WorldRenderer::IsTileInSight(const Tile* tile, float* distanceOut)
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!player)
        return false;
    const CL_Rect<float> rect = player->GetRect();
    const CL_Vec2<float> t{32.0f * tile->m_x, 32.0f * tile->m_y};
    const float distance = std::hypot(rect.left - t.x, rect.top - t.y);
    *distanceOut = distance;
    if (distance > GetSightRadius())
        return false;
    return IsCornerLineClear(rect, t);
}

// Reads m_fadePrevious and writes m_foregroundFade, so a neighbour updated earlier in the same
// pass does not affect this tile. An override of 0 or more leaves the fade as it is.
void WorldRenderer::UpdateTileFade(Tile* tile)
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    WorldTileMap* map = GetTileMap();
    if (m_fadeOverride >= 0.0f || !player || !map)
        return;
    m_bFadeRefreshed = true;

    float sum = 0.0f;
    int32_t count = 0;
    constexpr int32_t kNeighbourOffsets[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& offset : kNeighbourOffsets) {
        const Tile* neighbour = map->GetTile(tile->m_x + offset[0], tile->m_y + offset[1]);
        if (neighbour && IsFadingTileItem(neighbour->m_background)) {
            sum += neighbour->m_fadePrevious;
            ++count;
        }
    }
    // The tile counts twice against each fading neighbour. All at 0.5 with four neighbours: (1 +
    // 2) / 6 + 0.1 = 0.6, so an unseen tile darkens step by step.
    float fade = (2.0f * tile->m_fadePrevious + sum) / static_cast<float>(count + 2) + 0.1f;
    if (IsLightTile(*tile))
        fade = 0.0f;

    float distance = 0.0f;
    if (IsTileInSight(tile, &distance)) {
        const float ratio = distance / GetSightRadius();
        // Full clearing reaches three quarters of the radius; beyond it some darkness stays: a
        // ratio of 0.9 gives 0.2, the very edge a third.
        const float least = ratio < 0.75f ? 0.0f : (ratio - 0.75f) / 0.75f;
        // Clears by at most 0.2 a call and never below `least`, so tiles brighten gradually.
        if (fade > least)
            fade = std::max(fade - 0.2f, least);
    }

    const PlayerItems* items = player->GetPlayerItems();
    if (items && items->IsWornLightActive() && fade > 0.5f)
        fade = 0.5f;
    if (player->IsInvisible())
        fade -= 0.3f;
    // Needed because the added 0.1 can pass 1 and the invisibility step can go below 0.
    tile->m_foregroundFade = std::clamp(fade, 0.0f, 1.0f);
}

// True means the tile is settled in full darkness: a fading background whose fade is at its top
// and unchanged from the previous value.
bool WorldRenderer::ApplyFadeHook(Tile* tile, const ItemInfo& item, uint32_t color, bool isBackground)
{
    // Only the background call with colour 0 recomputes the fade; other calls use the value
    // already stored.
    if (color == 0 && isBackground) {
        if (IsFadingTileItem(item.id))
            UpdateTileFade(tile);
        else
            tile->m_foregroundFade = 0.0f;
    }
    if (tile->m_foregroundFade == tile->m_fadePrevious && tile->m_foregroundFade >= 0.99999f &&
        IsFadingTileItem(tile->m_background)) {
        tile->m_fadeFull = true;
        GetTileCell(tile, isBackground);
        return true;
    }
    tile->m_fadeFull = false;
    return false;
}
