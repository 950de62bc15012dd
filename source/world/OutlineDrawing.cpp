// Dashed outlines drawn late in the world draw: along the border of every lock's area in view,
// coloured by whether the local player may build there, and around the tiles of the range and
// row/column lists. Each edge is one frame of a 4 x 4 sheet: the column is the side of the tile,
// the row the animation step, one step every 200 ms for every tile alike.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/items/ItemPredicates.h"
#include "world/ILocalPlayer.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

namespace {

constexpr uint32_t kOutlineGreen = 0x00FF00FF;
constexpr uint32_t kOutlineRed = 0x0000FFFF;
constexpr uint32_t kOutlineYellow = 0x00FFFFFF;
constexpr uint32_t kOutlineWhite = 0xFFFFFFFF;

// Neighbours by side, in the sheets' column order: right, bottom, left, top.
constexpr int32_t kOutlineSideDx[4] = {1, 0, -1, 0};
constexpr int32_t kOutlineSideDy[4] = {0, 1, 0, -1};

int32_t OutlineStep() { return static_cast<int32_t>((GetWorldSystemTick() / 200) % 4); }

uint32_t LockOutlineColor(const Tile& lock)
{
    if ((lock.m_flags & TILEFLAG_PUBLIC) != 0)
        return kOutlineYellow;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (player && lock.m_extra && lock.m_extra->HasAccess(player->GetUserID(), nullptr))
        return kOutlineGreen;
    return kOutlineRed;
}

}  // namespace

void WorldRenderer::DrawOutlineEdge(SurfaceAnim* sheet, const Tile& tile, int32_t side, uint32_t color)
{
    const CL_Vec2<float> p = m_camera.WorldToScreen({tile.m_x * 32.0f, tile.m_y * 32.0f});
    sheet->BlitScaledAnim(p.x, p.y, side, OutlineStep(), m_camera.GetZoom(), kAlignTopLeft, color, 0.0f, {}, false,
                          false, &g_globalBatcher);
}

void WorldRenderer::DrawLockOutlines(const std::vector<Tile*>& tiles)
{
    WorldTileMap* map = GetTileMap();
    if (!map || !m_pLockOutlineSheet)
        return;
    for (const Tile* tile : tiles) {
        const bool ownLock = tile->HasLockExtra();
        if (tile->m_parent == 0 && !(ownLock && !IsWorldLockItem(tile->GetVisibleForeground())))
            continue;
        const Tile* lock = ownLock ? tile : map->GetTileByIndex(tile->m_parent);
        if (!lock)
            continue;
        const uint32_t color = LockOutlineColor(*lock);
        for (int32_t side = 0; side < 4; ++side) {
            const Tile* neighbour = map->GetTile(tile->m_x + kOutlineSideDx[side], tile->m_y + kOutlineSideDy[side]);
            if (neighbour && neighbour->m_parent != lock->m_index && neighbour != lock)
                DrawOutlineEdge(m_pLockOutlineSheet, *tile, side, color);
        }
    }
}

void WorldRenderer::RebuildRangeOutlines()
{
    m_outlines = OutlineLists{};
    if (const WorldTileMap* map = GetTileMap()) {
        m_outlines.range = BuildRangeOutlineList(*map);
        m_outlines.rows = BuildRowOutlineList(*map);
        m_outlines.columns = BuildColumnOutlineList(*map);
        m_outlines.builtFor = map;
    }
    m_outlines.built = true;
}

void WorldRenderer::DrawRangeOutlines()
{
    // A replaced tile map is a new map to outline.
    if (!m_outlines.built || m_outlines.builtFor != GetTileMap())
        RebuildRangeOutlines();
    if (!m_outlines.range.empty())
        DrawRowOutlines(m_outlines.range, kOutlineYellow, m_pLockOutlineSheet);
    if (!m_outlines.rows.empty())
        DrawRowOutlines(m_outlines.rows, kOutlineWhite, m_pVendOutlineSheet);
    if (!m_outlines.columns.empty())
        DrawColumnOutlines(m_outlines.columns, kOutlineWhite, m_pVendOutlineSheet);
}

void WorldRenderer::DrawLineOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet,
                                     const uint8_t sideCaps[4])
{
    WorldTileMap* map = GetTileMap();
    if (!map || !sheet)
        return;
    for (const OutlineEntry& entry : list) {
        const Tile* tile = map->GetTileByIndex(entry.tileIndex);
        if (!tile)
            continue;
        for (int32_t side = 0; side < 4; ++side) {
            const bool capped = sideCaps[side] == 0 || (entry.caps & sideCaps[side]) != 0;
            if (capped && map->GetTile(tile->m_x + kOutlineSideDx[side], tile->m_y + kOutlineSideDy[side]))
                DrawOutlineEdge(sheet, *tile, side, color);
        }
    }
}

void WorldRenderer::DrawRowOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet)
{
    // The long sides always, the ends only where the entry has its cap.
    static constexpr uint8_t kRowCaps[4] = {kOutlineCapRight, 0, kOutlineCapLeft, 0};
    DrawLineOutlines(list, color, sheet, kRowCaps);
}

void WorldRenderer::DrawColumnOutlines(const std::vector<OutlineEntry>& list, uint32_t color, SurfaceAnim* sheet)
{
    static constexpr uint8_t kColumnCaps[4] = {0, kOutlineCapBottom, 0, kOutlineCapTop};
    DrawLineOutlines(list, color, sheet, kColumnCaps);
}
