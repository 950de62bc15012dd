// What the tile drawing adds over an item once its main cell is drawn: the held item and open marks
// of holder tiles, clocks and the dial, the rainbow, the chemical colour, a planter's seed, the seed
// sparkles of item 3200, item icons of the icon tiles, the glow of aging tiles, the stem overlays that
// take the colour of the tree above, and the items a holder keeps.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Variant.h"
#include "engine/renderer/MersenneTwister.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/App.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ServerProtocolVersion.h"
#include "world/ColorConversion.h"
#include "world/Tile.h"
#include "world/TileDraw.h"
#include "world/TileExtraRoles.h"
#include "world/TileGadgets.h"
#include "world/World.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kOverlayWhite = 0xFFFFFFFF;
constexpr uint32_t kItemHolderBit = 0x200;
constexpr int32_t kItemTypeIconGrid = 83;
constexpr int32_t kItemTypeIcon = 87;
constexpr int32_t kItemTypeAging = 66;

// Without a running app the detail counts as full, 1.0.
float OverlayGraphicDetail()
{
    App* app = GetExistingApp();
    return app ? app->GetVar("graphic_detail")->GetFloat() : 1.0f;
}

// These ids and the two sets below run in steps of six, side by side: tree 8623 belongs with stem
// A 8624 and stem B 8626. DrawStemOverlay relies on these distances of one and three.
bool IsStemItemA(int32_t id) { return id >= 8624 && id <= 8714 && (id - 8624) % 6 == 0; }
bool IsStemItemB(int32_t id)
{
    return (id >= 8626 && id <= 8716 && (id - 8626) % 6 == 0) || id == 9674 || id == 9676 || id == 9678;
}
bool IsStemTreeItem(int32_t id)
{
    return (id >= 8623 && id <= 8713 && (id - 8623) % 6 == 0) || id == 2735 || id == 4753 || id == 8521;
}

// An id without a record gives white, which leaves the overlay untinted.
uint32_t OverlayColorOf(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(id);
    return item ? item->overlayColor : kOverlayWhite;
}



}  // namespace

// Draws the held item first and the mark cells after it, so the marks lie on top. The item is
// placed by world position, the marks by the tile's drawing position.
void WorldRenderer::DrawHolderMarks(TileDraw& d)
{
    const TileExtra* extra = d.Extra();
    const uint16_t flags = d.tile->m_flags;
    const int32_t itemId = extra ? ExtraItemId(*extra) : 0;
    const int32_t heldId = extra ? ExtraItemId2(*extra) : 0;
    const CL_Vec2<float> heldAt = d.tile->GetCenterPos() - CL_Vec2<float>(2.0f, 3.0f);
    auto drawHeld = [&]() {
        CL_Vec2<float> offset{0.0f, 0.0f};
        DrawWorldItem(heldId, heldAt, offset, 0, 1.0f, false, 0, nullptr, false, false, false);
    };
    auto cell = [&](int32_t n) { d.sprite.Draw(n, d.drawAt, kAlignTopLeft, d.color, d.flip); };
    const int32_t ownCell = d.item.textureY * d.sprite.columns + d.item.textureX;
    if (d.shown == 2978) {
        const int32_t version = GetServerProtocolVersion();
        // Below protocol version 30 this holder gets no marks at all, and its held item appears
        // only from version 39.
        if (version < 30)
            return;
        if (version >= 39 && heldId != 0)
            drawHeld();
        // The marks are counted from the cell being shown. Switched off, i is one less than
        // d.cell, so the flag mark is d.cell + 2; switched on, it is d.cell + 3.
        const int32_t i = d.cell + ((flags & TILEFLAG_ON) != 0 ? 1 : 0) - 1;
        if ((flags & TILEFLAG_BIT512) != 0)
            cell(i + 3);
        // This mark needs an extra with at least one of its two item ids empty. A tile with no
        // extra shows none, although both ids read 0 there too.
        if (extra && (heldId == 0 || itemId == 0))
            cell(i + 2);
    } else if (d.shown == 9268) {
        if (heldId != 0)
            drawHeld();
        if ((flags & TILEFLAG_BIT512) != 0)
            cell(ownCell + 3);
        if (extra && (heldId == 0 || itemId == 0))
            cell(ownCell + 2);
    } else if (d.shown == 9270 && (flags & TILEFLAG_BIT512) != 0) {
        cell(ownCell + 2);
    }
}

// Paints from back to front: the two tinted plant cells, the shadow of the held item, then the
// item itself. Lower graphic detail drops the plant cells first, at 0.5, and the shadow at 0.25.
void WorldRenderer::DrawPlanterSeed(TileDraw& d)
{
    const TileExtra* extra = d.Extra();
    const int32_t held = extra ? extra->m_value : 0;
    if (held == 0)
        return;
    const float detail = OverlayGraphicDetail();
    const int32_t columns = d.sprite.columns;
    if (detail > 0.5f) {
        // Rounds to the odd id of an even and odd pair, whose record holds the colours: 10 and 11
        // both give 11.
        if (const ItemInfo* seed = GetItemInfoManager()->GetItem(held / 2 * 2 + 1)) {
            const int32_t column = d.cell % columns;
            const int32_t row = d.cell / columns;
            // The plant is two cells directly below the tile's own in the sheet, one for each of
            // the seed's two colours.
            d.sprite.DrawAt(column, row + 1, d.drawAt, kAlignTopLeft, seed->baseColor, false);
            d.sprite.DrawAt(column, row + 2, d.drawAt, kAlignTopLeft, seed->overlayColor, false);
        }
    }
    const CL_Vec2<float> topLeft = d.tile->GetPixelPos();
    if (detail > 0.25f) {
        // The shadow is the same item in black at low alpha, two pixels right of and below the
        // real one.
        CL_Vec2<float> offset{18.0f, 15.0f};
        DrawWorldItem(held, topLeft, offset, 0, 1.0f, false, 0x00000040, nullptr, false, false, false);
    }
    CL_Vec2<float> offset{16.0f, 13.0f};
    DrawWorldItem(held, topLeft, offset, 0, 1.0f, false, 0, nullptr, false, false, false);
}

// Scatters the sparkles from a generator seeded by the tile's place, so each draw puts them on the
// same spots and only pulses move. Adding, dropping or reordering a random draw moves all that
// follow it.
void WorldRenderer::DrawSeedSparkles(TileDraw& d)
{
    SurfaceAnim* sheet = GetParticleSurface();
    const TileExtra* extra = d.Extra();
    WorldTileMap* map = GetTileMap();
    if (!sheet || !extra || !map)
        return;
    MersenneTwister& g = m_tileRandom;
    // The seed depends on the grid position and the map width: x 2, y 3 on a map 100 wide gives 62
    // + 9300 + 17731 = 27093.
    g.Seed(static_cast<uint32_t>(31 * d.tile->m_x + 31 * d.tile->m_y * map->GetWidth() + 17731));
    auto rnd = [&](float a, float b) { return RandomRangeFloatSeeded(g, a, b); };
    const CL_Vec2<float> zoom = d.Zoom();
    const CL_Vec2<float> p = d.Centre();
    auto sparkle = [&](int32_t column, CL_Vec2<float> at, uint32_t color, CL_Vec2<float> scale, float rotation) {
        sheet->BlitScaledAnim(at.x, at.y, column, 9, scale, kAlignCenter, color, rotation, at, false, false,
                              &g_globalBatcher);
    };
    const int32_t k = ExtraKind(*extra);
    // The extra's kind sets how many sparkles of each sort appear. Kind 100 gives a = 20, b = 8
    // and c = 5; kind 12 gives 2, 1 and 0; kind 0 gives none.
    const int32_t a = k != 0 ? static_cast<int16_t>((k - 5) / 5 + 1) : 0;
    const int32_t b = k / 12;
    const int32_t c = k / 20;
    for (int32_t i = 0; i < c; ++i) {
        // The stack climbs from the centre and shrinks on its way. With c = 5, the first is at
        // offset 0 and full size, the last at -12.8 and a fifth of the size.
        const float e = -16.0f * static_cast<float>(i) / static_cast<float>(c);
        sparkle(3, {p.x, p.y + e * zoom.y}, kOverlayWhite, zoom * ((e + 16.0f) / 16.0f), 0.0f);
    }
    // Half the width open to sparkles at a height. Negative heights are higher on screen, so the
    // shape narrows upwards: 13.5 at height 12, 0.6 at height -14.
    auto spread = [](float height) { return (height + 15.0f) * 0.5f * (height < 0.0f ? 1.2f : 1.0f); };
    for (int32_t i = 0; i < std::max(a, 20); ++i) {
        const float height = rnd(-14.0f, 12.0f);
        const float h = spread(height);
        const float dx = rnd(-1.2f * h, h + 1.0f);
        // The random values are taken one per statement to fix their order. Drawn inside the
        // arguments of one call, their order would be up to the compiler.
        const auto phase = g.Random(30000);
        const float hue = rnd(0.0f, 360.0f);
        // Past the sparkles shown the generator still moves on, so the next ones start at the same place.
        if (i >= a)
            continue;
        // The level swings between 0.5 and 2. Brightness stops at 1, and above 1.5 the saturation
        // falls instead, to 0.25 at level 2, so a sparkle flashes almost white at its peak.
        const float level = SinPulse(1000, d.gameTick + phase) * 0.75f + 1.25f;
        const float saturation = level > 1.5f ? 1.0f - (level - 1.5f) * 1.5f : 1.0f;
        sparkle(4, {p.x + dx * zoom.x, p.y + height * zoom.y}, HSVToColor(hue, saturation, std::min(level, 1.0f)), zoom,
                0.0f);
    }
    for (int32_t j = 0; j < b; ++j) {
        // The two low bits of j choose the quarter: 0 is lower right, 1 upper right, 2 lower left
        // and 3 upper left. Any four in a row thus cover all sides.
        const float height = (j & 1) != 0 ? rnd(-14.0f, 0.0f) : rnd(0.0f, 12.0f);
        const float h = spread(height);
        const float dx = (j & 2) != 0 ? rnd(-1.2f * h, 0.0f) : rnd(0.0f, h + 1.0f);
        const float hue = rnd(0.0f, 360.0f);
        sparkle(2, {p.x + dx * zoom.x, p.y + (height + 2.0f) * zoom.y}, HSVToColor(hue, 0.75f, 1.0f), zoom, 0.0f);
    }
    // The topmost sparkle appears only at a kind of exactly 100.
    if (k == 100)
        sparkle(1, {p.x, p.y - 18.0f * zoom.y}, kOverlayWhite, zoom, 0.0f);
    const int32_t weather = m_pWorld ? m_pWorld->GetWeather() : 0;
    // Shown only on a fully grown tile whose extra flag 0x1 is clear, and not under weathers 12
    // and 13. Without a world the weather counts as 0.
    if (d.tile->GetMaturityProgress() >= 1.0f && (extra->m_flags & 0x1) == 0 && weather != 12 && weather != 13) {
        // The x offset comes from the seeded generator and stays put between draws, while size and
        // tilt follow the system clock.
        sparkle(0, {p.x + rnd(-13.0f, 13.0f) * zoom.x, p.y + 13.0f * zoom.y}, kOverlayWhite,
                zoom * (SinPulseSystem(3000) * 0.1f + 1.0f), SinPulseSystem(2300) * 10.0f);
    }
}

void WorldRenderer::DrawIconTile(TileDraw& d)
{
    const TileExtra* extra = d.Extra();
    if (!extra)
        return;
    const CL_Vec2<float> p = d.drawAt;
    const float zx = d.Zoom().x;
    const bool shadows = OverlayGraphicDetail() > 0.5f;
    if (d.item.type == kItemTypeIconGrid) {
        TileExtra& held = *d.tile->m_extra;
        // Four different fields of the extra serve as the four item ids. The last is read through
        // GetTreeAge, so for this type that number names an item and is no age.
        const std::array<int32_t, 4> items = {ExtraItemId(held), held.m_value, ExtraItemId2(held),
                                              static_cast<int32_t>(held.GetTreeAge())};
        constexpr CL_Vec2<float> kIconCorners[] = {{5.0f, 4.0f}, {17.0f, 4.0f}, {5.0f, 19.0f}, {17.0f, 19.0f}};
        // All shadows go down before the first icon, so no shadow can fall on a neighbouring icon.
        for (size_t i = 0; shadows && i < items.size(); ++i)
            DrawTileItemIcon(items[i], p + (kIconCorners[i] + 1.0f) * zx, 0.35f * zx, 100, 0);
        for (size_t i = 0; i < items.size(); ++i)
            DrawTileItemIcon(items[i], p + kIconCorners[i] * zx, 0.35f * zx, -1, 0);
        return;
    }
    if (extra->m_value == 0)
        return;
    const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(extra->m_value);
    if (!item)
        return;
    // The offset is looked up by the stored id, while the picture uses the id of the record found,
    // which may be the fallback.
    const CL_Vec2<float> o = GetIconOffsetForItem(extra->m_value);
    const uint32_t flags = d.flip ? ICON_FLIP_X : 0;
    if (shadows)
        DrawTileItemIcon(item->id, p + (o + 5.8f) * zx, 0.7f * zx, 100, flags);
    DrawTileItemIcon(item->id, p + (o + 4.8f) * zx, 0.7f * zx, -1, flags);
}

// Stem A shows the state of its own tile and takes a colour only from its matching tree. Stem B
// always takes its tree's colour by id. Item 8772 shows something only below a fully grown stem
// tree.
void WorldRenderer::DrawStemOverlay(TileDraw& d)
{
    const int32_t shown = d.shown;
    if (!IsStemItemA(shown) && !IsStemItemB(shown) && shown != 8772)
        return;
    SurfaceAnim* page = LoadWorldSheet("game/tiles_page14.hxtex");
    if (!page)
        return;
    const Tile* above = GetTileMap() ? GetTileMap()->GetTile(d.tile->m_x, d.tile->m_y - 1) : nullptr;
    // The tree stays null unless the tile above has a tree extra, so the cases below must test it
    // before use.
    Tile* tree = above && above->HasTreeExtra() ? GetTileMap()->GetTile(d.tile->m_x, d.tile->m_y - 1) : nullptr;
    const int32_t treeItem = tree ? tree->GetVisibleForeground() : 0;
    auto draw = [&](int32_t column, uint32_t color) {
        page->BlitScaledAnim(d.drawAt.x, d.drawAt.y, column, 2, d.Zoom(), kAlignTopLeft, color);
    };
    if (IsStemItemA(shown)) {
        // The columns start at 24: a flipped stem adds two, and flag bit 512 adds one.
        int32_t column = 24 + ((d.tile->m_flags & TILEFLAG_FLIPPED) != 0 ? 2 : 0) +
                         ((d.tile->m_flags & TILEFLAG_BIT512) != 0 ? 1 : 0);
        uint32_t color = kOverlayWhite;
        // The tree above must be the one numbered just before this stem, such as 8623 over 8624,
        // and the stem must be switched on. Otherwise it stays white.
        if ((d.tile->m_flags & TILEFLAG_ON) != 0 && tree && treeItem + 1 == shown) {
            color = OverlayColorOf(treeItem);
            if (tree->GetMaturityProgress() >= 1.0f)
                column += 1;
        }
        draw(column, color);
    } else if (IsStemItemB(shown)) {
        // The tree's id is three below the stem's: 8626 takes the colour of 8623.
        const ItemInfo* seed = GetItemInfoManager()->GetItemOrFallback(shown - 3);
        draw(28, seed ? seed->overlayColor : kOverlayWhite);
    } else if (tree && IsStemTreeItem(treeItem) && tree->GetMaturityProgress() >= 1.0f) {
        draw(24, OverlayColorOf(treeItem));
    }
}

void WorldRenderer::DrawItemOverlays(TileDraw& d)
{
    const int32_t shown = d.shown;
    // A colour input other than 0 means the tile is drawn in a given colour, and most overlays are
    // left out then.
    const bool plain = d.colorInput == 0;
    const TileExtra* extra = d.Extra();
    const CL_Vec2<float> zoom = d.Zoom();
    const CL_Vec2<float> at = d.drawAt;
    if (d.IsForeground()) {
        if (plain) {
            DrawHolderMarks(d);
            if (shown == 1482 || shown == 2252)
                DrawWallClock(at.x, at.y, 32.0f * zoom.x, 32.0f * zoom.y);
            else if (shown == 7864)
                DrawSmallClock(at.x, at.y, 32.0f * zoom.x, 32.0f * zoom.y);
            else if (shown == 3724)
                DrawDialPointer(at.x, at.y, extra ? extra->m_value : 0);
            // The picture is wider than a tile and starts 4 units right of it, or 36 units left of
            // it when flipped.
            if (shown == 542 && m_pRainbowSheet)
                m_pRainbowSheet->BlitScaledAnim(at.x - 36.0f * zoom.x + (d.flip ? 0.0f : 40.0f * zoom.x),
                                                at.y - 44.0f * zoom.y, 0, 0, zoom, kAlignTopLeft, kOverlayWhite, 0.0f,
                                                {}, d.flip);
            if (shown == 4432 && !d.latePass && extra && ExtraItemId(*extra) != 0 && m_pChemicalColorSheet) {
                // The colours lie two to a row in this sheet: number 5 is column 1 of row 2.
                const int32_t k = GetChemicalColumn(ExtraItemId(*extra));
                m_pChemicalColorSheet->BlitScaledAnim(at.x + 12.0f * zoom.x, at.y + 27.0f * zoom.y, k & 1, k / 2, zoom,
                                                      kAlignTopLeft, kOverlayWhite);
            }
            if (shown == 3528)
                DrawPlanterSeed(d);
            if (shown == 3200 && extra)
                DrawSeedSparkles(d);
            DrawAvatarDisplay(d);
            if (d.item.type == kItemTypeIconGrid || d.item.type == kItemTypeIcon)
                DrawIconTile(d);
        }
        // The aging glow stands outside the plain test, so a tile drawn in a given colour keeps
        // it.
        if (d.item.type == kItemTypeAging)
            DrawAgingGlow(d);
    }
    // The other half of the item 2946 case in ApplyEarlyItemCases, which draws this icon at a
    // detail below 0.5. The two limits must stay matched, or the icon is drawn twice or not at
    // all.
    if (d.item.id == 2946 && d.IsForeground() && !d.latePass && plain && OverlayGraphicDetail() >= 0.5f && extra &&
        ExtraItemId(*extra) != 0)
        DrawTileItemIcon(ExtraItemId(*extra), d.position, zoom.x, -1, ICON_NO_COUNT);
    DrawNeighbourOverlay(d);
    if (plain && d.item.type == 74 && extra)
        DrawLabelFlag(*d.tile, d.position, d.color);
    DrawStemOverlay(d);
    if ((d.item.flags2 & kItemHolderBit) != 0)
        DrawItemHolderOverlay(d.tile, d.position, d.colorInput);
}

void WorldRenderer::DrawAgingGlow(TileDraw& d)
{
    const uint64_t age = d.Extra() ? d.tile->m_extra->GetTreeAge() : 0;
    // The glow grows with age up to 1000: age 500 gives alpha 127, and later ages stay at 255.
    // Ages below 4 round to 0 and draw nothing.
    const auto alpha = static_cast<int32_t>(std::min<uint64_t>(age * 255 / 1000, 255));
    if (alpha < 1)
        return;
    // A fresh coin toss on each draw mirrors the glow or not, which together with the random alpha
    // makes it flicker.
    const bool flip = RandomInt(2) == 0 ? !d.flip : d.flip;
    const int32_t columns = d.sprite.columns;
    const int32_t n = d.cell;
    // Adding the alpha is sound because it never passes 255; a larger value would carry into the
    // colour channels.
    d.sprite.DrawAt((n + 1) % columns, n / columns, d.drawAt, kAlignTopLeft,
                    0xFFFFFF00u + static_cast<uint32_t>(RandomRangeInt(alpha / 2, alpha)), flip);
}
