// The passes of the world draw over the visible-tile list: the background layer (with the block
// filler of a Blocks world), the drop shadows of tiles and trees, the two foreground passes with
// trees and the damage overlays.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/SurfaceFrameDrawer.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "world/ItemPeriod.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/TileSheetManager.h"
#include "world/TreeDrawing.h"
#include "world/WorldClock.h"

#include <algorithm>
#include <iterator>

namespace {

// The colour word of a tile: nothing sets one yet, so tiles choose their own.
constexpr uint32_t kTileOwnColor = 0;
// What the update's one-second and short ticks start on the tiles of pass 0.
constexpr uint16_t kSparklingItem = 3834;
constexpr int32_t kSparkleEffect = 197;
constexpr int32_t kMusicItemType = 98;
constexpr int32_t kMusicNoteEffect = 220;
constexpr uint16_t kMarkerFlag = 0x800;

// Where a tree's fruit hang, from the tile's top-left pixel; the sixth and later share the last.
constexpr CL_Vec2<float> kFruitSlots[] = {{10.0f, 3.0f}, {22.0f, 3.0f}, {4.0f, 14.0f}, {15.0f, 14.0f}, {28.0f, 14.0f}};

// World pixels, 32 to a tile: tile (3, 2) starts at (96, 64). Tile draws convert the result with
// the camera; trees keep it in world space until DrawTree places each part.
CL_Vec2<float> TileTopLeft(const Tile& tile)
{
    return {static_cast<float>(tile.m_x) * 32.0f, static_cast<float>(tile.m_y) * 32.0f};
}

}  // namespace

// Turns the block item into a linear cell index, row times sheet width plus column. The cell
// within the item's own texture block is built first, animation included, and the item's texture
// origin is added last. An unknown item or a missing sheet gives cell 0.
int32_t WorldRenderer::GetFillerCell(int32_t blockItem) const
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(blockItem);
    SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(static_cast<uint16_t>(blockItem), false) : nullptr;
    if (!item || !sheet)
        return 0;
    const int32_t c = sheet->GetFramesX();
    const int32_t g = item->spreadType;
    int32_t o = 0;
    if (g == 3 || g == 7 || g == 8 || g == 10)
        o = 1;
    else if (g == 4 || g == 9)
        o = 3;
    // Animation moves by the size of the spread layout: h whole rows for the types listed first,
    // two rows per step for type 5, single cells otherwise. The width c must come from the sheet,
    // or a step would land in the wrong row.
    if (item->visualEffect == 4) {
        const auto h = static_cast<int32_t>(Alternate(GetWorldSystemTick(), item->animInterval));
        if (g == 3 || g == 4 || g == 7 || g == 8 || g == 9 || g == 10)
            o += h * c;
        else if (g == 5)
            o += h * c * 2;
        else
            o += h;
    }
    const int32_t tx = item->textureX;
    const int32_t ty = item->textureY;
    // Example for type 3 on a sheet 16 cells wide, with texture origin (2, 5) and h at 1: o is 1 +
    // 1 * 16 = 17, and 17 + 5 * 16 + 2 = 99, which is row 6, column 3. Types outside the cases
    // ignore the texture origin.
    switch (g) {
    case 2:
    case 5: return o % 8 + (ty + o / 8) * c + tx;
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return o + ty * c + tx;
    default: return o;
    }
}

void WorldRenderer::DrawTileBackgrounds(const std::vector<Tile*>& tiles)
{
    m_bFillerFlag = false;
    const int32_t blockItem = m_currentBackgroundId == 34 && m_pBackground ? m_pBackground->GetBlockItem() : 0;
    const ItemInfo* block = GetItemInfoManager()->GetItem(blockItem);
    // Worked out once, before the loop, so the filled tiles share one animation step and the sheet
    // lookup is not repeated per tile.
    const int32_t baseFillerCell = block ? GetFillerCell(blockItem) : 0;
    for (Tile* tile : tiles) {
        CL_Vec2<float> p = m_camera.WorldToScreen(TileTopLeft(*tile));
        const ItemInfo* background = GetItemInfoManager()->GetItem(tile->m_background);
        // A background with flag 0x2000 is left to pass 0 of DrawTilePass. A type 28 background is
        // hidden when the access level is 0, unless IsLockBackgroundShown says otherwise. In
        // either case the tile falls through to the filler, if the world has one.
        if (tile->m_background != 0 && background && (background->flags & 0x2000) == 0 &&
            (m_lockAccessLevel != 0 || background->type != 28 || IsLockBackgroundShown())) {
            DrawTile(tile->m_background, tile->m_backgroundFrame, p, kTileOwnColor, tile, true, false);
            continue;
        }
        if (!block || blockItem == 0)
            continue;
        int32_t cell = baseFillerCell;
        if (block->spreadType == 6)
            cell += GetSpreadVariant(tile->m_index);
        // Raised around this one call only; left set, it would also mark the ordinary backgrounds
        // drawn after it.
        m_bFillerFlag = true;
        DrawTile(static_cast<uint16_t>(blockItem), cell, p, kTileOwnColor, nullptr, true, false);
        m_bFillerFlag = false;
    }
}

void WorldRenderer::DrawShadows(const std::vector<Tile*>& tiles)
{
    m_bFillerFlag = false;
    for (Tile* tile : tiles) {
        if (tile->HasTreeExtra()) {
            DrawTreeShadow(tile, kShadowColor);
            continue;
        }
        DrawTileShadowLayers(tile);
    }
}

void WorldRenderer::DrawTileShadowLayers(Tile* tile)
{
    const CL_Vec2<float> topLeft = TileTopLeft(*tile);
    // The shadow falls 4 pixels left of the tile and 4 down.
    const CL_Vec2<float> q = m_camera.WorldToScreen({topLeft.x - 4.0f, topLeft.y + 4.0f});
    const ItemInfo* background = GetItemInfoManager()->GetItem(tile->m_background);
    if (background && (background->flags & 0x2000) != 0) {
        CL_Vec2<float> at = q;
        DrawTile(tile->m_background, tile->m_foregroundFrame, at, kShadowColor, tile, true, false);
    }
    const uint16_t shown = tile->GetVisibleForeground();
    const ItemInfo* stored = GetItemInfoManager()->GetItem(tile->m_foreground);
    // Two-part items cast both shadows: the part that pass 1 draws, selected by the last argument,
    // then the ordinary one below.
    if (stored && stored->visualEffect == 26) {
        CL_Vec2<float> at = q;
        DrawTile(shown, tile->m_foregroundFrame, at, kShadowColor, tile, false, true);
    }
    if (shown != 0) {
        CL_Vec2<float> at = q;
        DrawTile(shown, tile->m_foregroundFrame, at, kShadowColor, tile, false, false);
    }
}

void WorldRenderer::DrawTreeShadow(Tile* tile, uint32_t color)
{
    // The tree in one colour, a little down and to the left, without its fruit.
    TreeDrawing shadow;
    shadow.item = GetItemInfoManager()->GetItem(tile->GetVisibleForeground());
    // DrawTree anchors the visible tree at (16, 32) from the tile corner; (12, 36) gives the same
    // offset of 4 left and 4 down that tile shadows use.
    shadow.anchor = TileTopLeft(*tile) + CL_Vec2<float>{12.0f, 36.0f};
    shadow.trunkColor = shadow.crownColor = color;
    // Only trees with this flag are scaled by growth. The floor keeps a shadow under a young tree:
    // at maturity 0.1 the scale is 0.3, at 0.5 it is 0.5.
    if ((tile->m_flags & TILEFLAG_BIT16) != 0)
        shadow.scale = std::max(tile->GetMaturityProgress(), 0.3f);
    DrawTree(shadow, nullptr);
}

void WorldRenderer::DrawTree(Tile* tile)
{
    TreeDrawing tree;
    tree.item = GetItemInfoManager()->GetItem(tile->GetVisibleForeground());
    if (!tree.item)
        return;
    tree.maturity = tile->GetMaturityProgress();
    // A flagged tree at maturity 0.5 is drawn at 0.7; without the flag, growth does not affect the
    // size.
    tree.scale = (tile->m_flags & TILEFLAG_BIT16) != 0 ? tree.maturity + 0.2f : 1.0f;
    tree.anchor = TileTopLeft(*tile) + CL_Vec2<float>{16.0f, 32.0f};
    tree.trunkColor = tree.item->baseColor;
    tree.crownColor = tree.item->overlayColor;
    tree.fruitCount = tile->m_extra ? tile->m_extra->m_byteValue : 0;
    DrawTree(tree, nullptr);
}

// Draws the trunk, then the crown over it, then the fruit of a ripe tree. With a drawer the two
// parts are handed over in world coordinates; without one they are converted by the camera and put
// into the global batcher.
void WorldRenderer::DrawTree(const TreeDrawing& tree, ISurfaceFrameDrawer* drawer)
{
    if (!tree.item || !m_pPageOneSheet)
        return;
    // Crown offsets of the still, rising, dancing and falling frames, downwards at scale 1.
    constexpr float kCrownLag[] = {0.0f, 1.0f, 0.0f, -1.0f};
    constexpr uint32_t kSwayPeriodMs = 1000;
    const bool upsideDown = (tree.flags & kTreeUpsideDown) != 0;
    const bool facingLeft = (tree.flags & kTreeFacingLeft) != 0;
    // Keeps the index inside the four offsets: frame 7 is treated as 3, a negative one as 0.
    const int32_t frame = std::clamp(tree.frame, 0, static_cast<int32_t>(std::size(kCrownLag)) - 1);
    const float swing = tree.sway != 0.0f ? tree.sway * SinPulseSystem(kSwayPeriodMs) : 0.0f;
    const float lag = kCrownLag[frame] * (upsideDown ? -1.0f : 1.0f);

    SurfaceFrame trunk;
    trunk.sheet = m_pPageOneSheet;
    trunk.cellX = tree.item->treeBase;
    trunk.cellY = 19;
    trunk.worldPos = tree.anchor;
    trunk.scale = {tree.scale, tree.scale};
    trunk.alignment = upsideDown ? kAlignTopCenter : kAlignBottomCenter;
    trunk.color = tree.trunkColor;
    trunk.flipX = facingLeft;
    trunk.flipY = upsideDown;
    // Copying the trunk keeps scale, alignment and flips equal, so the two parts stay joined; only
    // cell, position and colour differ.
    SurfaceFrame crown = trunk;
    crown.cellX = tree.item->treeLeaves;
    crown.cellY = 18;
    crown.worldPos = tree.anchor + CL_Vec2<float>{swing, lag} * tree.scale;
    crown.color = tree.crownColor;
    for (const SurfaceFrame& part : {trunk, crown}) {
        if (drawer) {
            drawer->DrawSurfaceFrame(part);
            continue;
        }
        const CL_Vec2<float> at = m_camera.WorldToScreen(part.worldPos);
        const CL_Vec2<float> zoom = m_camera.GetZoom();
        m_pPageOneSheet->BlitScaledAnim(at.x, at.y, part.cellX, part.cellY, {zoom.x * part.scale.x, zoom.y * part.scale.y},
                                        part.alignment, part.color, 0.0f, {}, part.flipX, part.flipY,
                                        &g_globalBatcher);
    }
    if (tree.maturity < 1.0f)
        return;
    // Undoes the (16, 32) anchor that DrawTree(Tile*) adds, because the fruit slots count from the
    // tile corner.
    const CL_Vec2<float> topLeft = tree.anchor - CL_Vec2<float>{16.0f, 32.0f};
    constexpr int32_t kLastSlot = static_cast<int32_t>(std::size(kFruitSlots)) - 1;
    for (int32_t i = 0; i < tree.fruitCount; ++i) {
        // With seven fruit, indexes 4, 5 and 6 all use slot 4.
        CL_Vec2<float> offset = kFruitSlots[std::min(i, kLastSlot)];
        DrawWorldItem(tree.item->id - 1, topLeft, offset, 0, 0.6f, true, 0, nullptr, false, false, true);
    }
}

// Returns true when the tile is finished and the caller must skip it. The effects depend on tick
// flags that DrawTilePass clears at its end, so one tick can start them in one pass only.
bool WorldRenderer::EmitPeriodicTileEffects(const Tile& tile)
{
    const CL_Vec2<float> centre = tile.GetCenterPos();
    if (m_bOneSecondTick && tile.GetVisibleForeground() == kSparklingItem && RandomInt(2) != 0)
        m_pParticles->SpawnEffect(kSparkleEffect, centre.x, centre.y, RandomRangeFloat(0.0f, 360.0f), 0.0f, -1.0f, 0);
    if (m_bShortTick) {
        const ItemInfo* foreground = GetItemInfoManager()->GetItem(tile.m_foreground);
        if (foreground && foreground->type == kMusicItemType && tile.m_extra && tile.m_extra->m_value > 0 &&
            RandomInt(3) == 0) {
            const float x = centre.x + RandomRangeFloat(-10.0f, 10.0f);
            const float y = centre.y + RandomRangeFloat(-10.0f, 10.0f);
            m_pParticles->SpawnEffect(kMusicNoteEffect, x, y, 0.0f, 0.0f, 0.0f, 0);
        }
    }
    // An otherwise empty tile with the marker flag shows the marker alone.
    if (tile.m_background != 0 || tile.GetVisibleForeground() != 0 || (tile.m_flags & kMarkerFlag) == 0)
        return false;
    m_pParticles->DrawSheetCell(m_camera.WorldToScreen(TileTopLeft(tile)), 5, 5);
    return true;
}

// Pass 0 has to run before pass 1: both clear the tick flags when they end, but only pass 0 reads
// them. A pass 1 run first would swallow the tick.
void WorldRenderer::DrawTilePass(const std::vector<Tile*>& tiles, int32_t pass)
{
    m_bFillerFlag = false;
    for (Tile* tile : tiles) {
        // Runs ahead of the skips below, so the timers see each tile of the list, including those
        // this pass does not draw. WorldTimers empties its sets on its own periods and relies on
        // this to refill them.
        if (pass == 1)
            m_worldTimers.TrackTile(*tile);
        CL_Vec2<float> p = m_camera.WorldToScreen(TileTopLeft(*tile));
        if (pass == 0 && EmitPeriodicTileEffects(*tile))
            continue;
        if (pass == 0) {
            const ItemInfo* background = GetItemInfoManager()->GetItem(tile->m_background);
            if (background && (background->flags & 0x2000) != 0) {
                CL_Vec2<float> at = p;
                DrawTile(tile->m_background, tile->m_backgroundFrame, at, kTileOwnColor, tile, true, false);
            }
        }
        const ItemInfo* stored = GetItemInfoManager()->GetItem(tile->m_foreground);
        const bool late = stored && (stored->flags & 0x2000) != 0;
        const bool twoPart = stored && stored->visualEffect == 26;
        // A late item waits for pass 1 and a plain one is drawn in pass 0. A two-part item that is
        // not late is drawn in both, with the last DrawTile argument telling the parts apart.
        const bool drawsHere = pass == 1 ? (late || twoPart) : !late;
        if (!drawsHere)
            continue;
        if (tile->HasTreeExtra())
            DrawTree(tile);
        else if (tile->GetVisibleForeground() != 0)
            DrawTile(tile->GetVisibleForeground(), tile->m_foregroundFrame, p, kTileOwnColor, tile, false, pass == 1);
        DrawCrack(*tile, p);
    }
    // The lights act after the pass has drawn, on the fades the darkness shows next frame.
    if (pass == 1)
        ApplyTileLights(tiles);
    m_bOneSecondTick = false;
    m_bShortTick = false;
}
