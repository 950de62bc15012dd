// Water and fire laid over the tiles that carry them, late in the world draw: water from the sheet
// of its neighbour pattern (the map's edge counts as water), fire flickering on top of it through a
// batcher of its own so that its additive quads stay one batch. Then the server's tile highlight.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

namespace {

// A tile with either bit set counts as liquid in DrawLiquids, and GetFlagBlobFrame is given the
// same bit to pick the frame by matching neighbours.
constexpr uint16_t kWaterFlag = TILEFLAG_BIT1024;
constexpr uint16_t kFireFlag = TILEFLAG_COUNTED;
// The low byte is the alpha: 0xAA is 170 of 255, so the tile shows through the water.
constexpr uint32_t kWaterColor = 0xFFFFFFAA;
constexpr uint32_t kFireColor = 0xFFFFFFB4;
constexpr int32_t kNeighbourSheetColumns = 8;

}  // namespace

// The two special items switch the water's look only while their tile has TILEFLAG_ON; otherwise
// the plain sheet is used. The result may be null, so the caller has to check it.
SurfaceAnim* WorldRenderer::GetWaterSheet(const Tile& tile) const
{
    const bool on = (tile.m_flags & TILEFLAG_ON) != 0;
    const uint16_t shown = tile.GetVisibleForeground();
    if (shown == 5602 && on)
        return m_pDarkBlueWaterSheet;
    if (shown == 4658 && on)
        return m_pGreenWaterSheet;
    return m_pWaterSheet;
}

// One scan of the tiles decides whether there is anything to do, so a world without liquid or
// darkness costs no flush.
void WorldRenderer::DrawLiquids(const std::vector<Tile*>& tiles)
{
    WorldTileMap* map = GetTileMap();
    bool liquid = false;
    for (const Tile* tile : tiles)
        liquid = liquid || (tile->m_flags & (kWaterFlag | kFireFlag)) != 0;
    const bool dark = HasDarkenedTiles(tiles);
    if (!map || (!liquid && !dark))
        return;
    // Whatever the tiles queued so far must reach the screen first, because liquid and darkness
    // lie over it.
    g_globalBatcher.Flush();
    if (dark && !liquid) {
        DrawDarkness(tiles);
        return;
    }
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    for (const Tile* tile : tiles) {
        const int32_t x = tile->m_x;
        const int32_t y = tile->m_y;
        if ((tile->m_flags & kWaterFlag) != 0) {
            SurfaceAnim* sheet = GetWaterSheet(*tile);
            // Water wins over fire: a tile with both bits never reaches the fire branch, even when
            // its water sheet is missing.
            if (!sheet)
                continue;
            const int32_t n = map->GetFlagBlobFrame(x, y, kWaterFlag);
            const CL_Vec2<float> p = m_camera.WorldToScreen({x * 32.0f, y * 32.0f});
            // The frame number splits into column and row of a sheet eight frames wide: 19 gives
            // column 3, row 2.
            sheet->BlitScaledAnim(p.x, p.y, n % kNeighbourSheetColumns, n / kNeighbourSheetColumns, zoom,
                                  kAlignTopLeft, kWaterColor, 0.0f, {}, false, false, &g_globalBatcher);
        } else if ((tile->m_flags & kFireFlag) != 0 && m_pFireSheet) {
            const int32_t i = tile->m_index;
            // The tile index varies the periods so that neighbouring flames don't sway in step.
            // Index 40 gives 3 * 23 + 400 = 469 and 1355 - 40 * 25 = 355; neither formula can fall
            // to zero.
            auto s = [](uint32_t period) { return SinPulseSystem(period); };
            const CL_Vec2<float> point{
                x * 32.0f + 2.0f * s(700) + s(static_cast<uint32_t>((i % 37) * 23 + 400)) + 16.0f,
                y * 32.0f + 3.0f * s(810) + s(static_cast<uint32_t>(1355 - (i % 41) * 25)) - 5.0f + 16.0f};
            const int32_t n = map->GetFlagBlobFrame(x, y, kFireFlag);
            const CL_Vec2<float> at = m_camera.WorldToScreen(point);
            m_pFireSheet->BlitScaledAnim(at.x, at.y, n % kNeighbourSheetColumns, n / kNeighbourSheetColumns,
                                         {zoom.x * 1.1f, zoom.y * 1.1f}, kAlignCenter, kFireColor, 0.0f, {}, false,
                                         false, &m_fireBatcher);
        }
    }
    // Fire lies on top of the water.
    g_globalBatcher.Flush();
    m_fireBatcher.Flush();
    // Darkness comes after both flushes so that it also dims the liquids.
    if (dark)
        DrawDarkness(tiles);
}

// A negative index means no highlight, and the mark is gone from the tick that equals the expiry.
void WorldRenderer::DrawTileHighlight()
{
    WorldTileMap* map = GetTileMap();
    const TileHighlight& highlight = m_tileHighlight;
    const Tile* marked = map && highlight.m_tileIndex >= 0 ? map->GetTileByIndex(highlight.m_tileIndex) : nullptr;
    if (!marked || GetWorldTick() >= highlight.m_expiry)
        return;
    SurfaceAnim* overlay = LoadWorldSheet("game/tile_blocks_overlay.hxtex");
    if (!overlay)
        return;
    // Sets up the sheet's frames on first use; later draws find the width at 32 and skip this.
    if (overlay->GetFrameWidth() != 32.0f) {
        overlay->SetupAnimBySize(32, 32);
        overlay->SetSmoothing(false);
    }
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    auto mark = [&](const Tile& tile, int32_t frameX) {
        const CL_Vec2<float> at = m_camera.WorldToScreen({tile.m_x * 32.0f, tile.m_y * 32.0f});
        overlay->BlitScaledAnimPivotOffset(at.x, at.y, frameX, 0, zoom, kAlignTopLeft, 0xFFFFFFFF, 0.0f, {});
    };
    // The marked tile takes frame 0 and the listed tiles frame 1; an index the map can't resolve
    // is skipped.
    mark(*marked, 0);
    for (const int32_t index : highlight.m_tiles) {
        if (const Tile* tile = map->GetTileByIndex(index))
            mark(*tile, 1);
    }
}
