// One layer of one tile: its colour (paint, recipe, seed and rainbow colours), its cell, its place
// (wobbling, turning, tilted, breathing, scrolling) and the overlay layers drawn with it.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/App.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "world/ColorConversion.h"
#include "world/ILocalPlayer.h"
#include "world/ItemPeriod.h"
#include "world/ItemTypes.h"
#include "world/TileSheetManager.h"
#include "world/TileDraw.h"
#include "world/TileSprite.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <cmath>
#include <numbers>

namespace {

// Draws one layer of a tile, or an item without a tile, by gathering its colour, cell, mirroring
// and place in one TileDraw record and passing that record through a chain of special cases. A
// case either finishes the drawing, which ends the chain, or changes the record for the steps
// after it. What is left is drawn once, turning, tilted, in motion or as a plain cell, and then
// gets its glow and overlays. The order matters: choosing the cell can change the tile's flags,
// which are read afterwards for mirroring, and the wobble moves the position before the drawing
// place is taken from it.
constexpr uint32_t kTileDrawWhite = 0xFFFFFFFF;
constexpr uint32_t kFaceSlot = 4;
constexpr uint32_t kHandSlot = 5;
constexpr uint32_t kGlowCopyColor = 0x80808080;

// The paint of a tile's three paint bits; all three together paint it dark grey.
uint32_t PaintColor(uint16_t flags)
{
    // Each bit raises its channel from 60 to 255, so 0x6000 gives (255, 255, 60). No bits at all
    // would give the same dark grey as all three, which is why ChooseTileColor tests the bits
    // before it calls this.
    const bool red = (flags & 0x2000) != 0;
    const bool green = (flags & 0x4000) != 0;
    const bool blue = (flags & 0x8000) != 0;
    if (red && green && blue)
        return MakeColor(60, 60, 60, 255);
    return MakeColor(red ? 255 : 60, green ? 255 : 60, blue ? 255 : 60, 255);
}

// The seed is the record with the next id. It may be missing, so callers test the result before
// they take a colour from it.
const ItemInfo* SeedRecord(const ItemInfo& item) { return GetItemInfoManager()->GetItem(item.id + 1); }

// Without an application the answer is 1, which counts as full detail and leaves the glow in
// DrawTile on.
float GraphicDetail()
{
    App* app = GetExistingApp();
    return app ? app->GetVar("graphic_detail")->GetFloat() : 1.0f;
}

// The rainbow's colour at `hue` degrees (taken modulo 360), opaque.
uint32_t RainbowColor(float hue) { return HSVToColor(std::fmod(hue, 360.0f), 1.0f, 1.0f); }

// Items 10220 show two columns further while the local player cannot see hidden things.
bool ShiftsForHiddenItem(uint16_t item)
{
    if (item != 10220)
        return false;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!player)
        return false;
    // Wearing either of these two items keeps the normal cell.
    const int32_t face = player->GetClothing(kFaceSlot);
    return face != 3710 && face != 4552;
}

// The fixed tilt of visual types 40 and 41: the runtime's own generator step on the tile index.
float TiltDegrees(uint16_t index)
{
    // Gives whole degrees from -5 to 4 that depend on the index alone, so a tile keeps its tilt
    // from frame to frame. For index 0, 2531011 / 65536 is 38, the last digit is 8 and the tilt is
    // 3 degrees; index 1 gives 41 and a tilt of -4.
    const uint32_t r = ((static_cast<uint32_t>(index) * 214013u + 2531011u) / 65536u) & 0x7FFFu;
    return static_cast<float>(r % 10) - 5.0f;
}

// Items whose third flag word has 0x1000 glow: four additive copies of the cell, drawn at once and
// smoothed, swell and drift apart in the four diagonal directions with a one-second pulse.
void DrawPulsingGlow(const TileDraw& d)
{
    // The test of `usable` also protects the divisions by the column count below.
    if ((d.item.flags3 & 0x1000u) == 0 || !d.usable)
        return;
    SurfaceAnim* sheet = d.sprite.sheet;
    const CL_Vec2<float> zoom = d.Zoom();
    const float q = SinPulse(1000, d.gameTick) * 0.5f + 0.5f;
    const int32_t columns = d.sprite.columns;
    const int32_t savedBlend = sheet->GetBlendingMode();
    sheet->SetSmoothing(true);
    sheet->SetBlendingMode(Surface::kBlendAdditive);
    for (int32_t i = 0; i < 4; ++i) {
        // The quarter turns give the offsets (8, 8), (-8, 8), (-8, -8) and (8, -8), each
        // multiplied by the pulse and the zoom.
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f;
        const float x = d.position.x + (std::cos(a) - std::sin(a)) * 8.0f * q * zoom.x;
        const float y = d.position.y + (std::sin(a) + std::cos(a)) * 8.0f * q * zoom.y;
        sheet->BlitScaledAnim(x, y, d.cell % columns, d.cell / columns, {zoom.x + q, zoom.y + q}, kAlignTopLeft,
                              kGlowCopyColor, 0.0f, {}, false, false, nullptr);
    }
    // The copies were drawn without the batcher, so the shared sheet can take back its blend here
    // with no flush. Smoothing is switched off, the state in which the main cell is drawn next.
    sheet->SetBlendingMode(savedBlend);
    sheet->SetSmoothing(false);
}

// The tiles the local player is acting on shake by a pixel and flicker through random colours.
void ApplyActingJitter(TileDraw& d, const ILocalPlayer* player)
{
    // A pass that brings its own colour, such as a shadow, keeps that colour and stays still.
    // Backgrounds and items drawn without a tile are left alone too.
    if (!d.tile || d.background || d.colorInput != 0 || !player || !player->IsActingOnTile(d.tile))
        return;
    d.drawAt.x += static_cast<float>(RandomRangeInt(-1, 1));
    d.drawAt.y += static_cast<float>(RandomRangeInt(-1, 1));
    const auto red = static_cast<uint32_t>(RandomRangeInt(0, 256));
    const auto green = static_cast<uint32_t>(RandomRangeInt(0, 256));
    const auto blue = static_cast<uint32_t>(RandomRangeInt(0, 256));
    d.color = MakeColor(red, green, blue, 255);
}

}  // namespace

// Color 0 means that the caller has none, and the colour is then found from the item and the tile.
// False means the layer is not to be drawn at all, and `chosen` is left unset. A colour that was
// given is kept, apart from the one case of extra type 20, and paint does not touch it.
bool WorldRenderer::ChooseTileColor(const ItemInfo& item, uint32_t color, const Tile* tile, bool isBackground,
                                    uint32_t* chosen) const
{
    if (color != 0) {
        // Such items are never drawn translucent, so they cast no shadow either.
        if (ColorAlpha(color) != 0xFF && (item.flags & 0x40) != 0)
            return false;
        *chosen = color;
        if (!isBackground && tile && tile->HasExtraType20() && (tile->m_flags & TILEFLAG_BIT512) != 0)
            *chosen = 0xFFFFFF80;
        return true;
    }
    uint32_t c = kTileDrawWhite;
    if (isBackground && item.id == 1606) {
        const auto level = static_cast<uint32_t>(m_flickerLevel);
        c = MakeColor(level, level, level, 255);
    } else if (!isBackground && tile && tile->HasExtraType20()) {
        c = GetRecipeColor(tile->m_extra->m_name);
    } else if (item.visualEffect == 36) {
        if (const ItemInfo* seed = SeedRecord(item))
            c = seed->overlayColor;
    }
    // Paint comes last and replaces the colour found above; the two are not mixed.
    if (tile && (tile->m_flags & 0xE000) != 0)
        c = PaintColor(tile->m_flags);
    *chosen = c;
    return true;
}

// `position` belongs to the caller and may be moved here by the wobble, so the caller must not
// count on it being unchanged. The tests that leave the tile undrawn come first, before the cell
// is chosen, so a hidden tile uses up no timer and plays no sound through GetTileCell.
void WorldRenderer::DrawTile(uint16_t itemId, int32_t cell, CL_Vec2<float>& position, uint32_t color, Tile* tile,
                             bool isBackground, bool isLatePass)
{
    const ItemInfo* found = GetItemInfoManager()->GetItem(itemId);
    if (!found)
        return;
    const ItemInfo& item = *found;
    if (item.type == kItemTypeNpcSpawner && m_pWorld && m_pWorld->m_hideNpcSpawners)
        return;
    if (tile && ApplyFadeHook(tile, item, color, isBackground))
        return;
    const ILocalPlayer* player = GetLocalPlayerLink();
    // The item shows to a local player who holds 9356; with no local player it is drawn for lack
    // of anyone to test.
    if (!isBackground && itemId == 9358 && player && player->GetClothing(kHandSlot) != 9356)
        return;
    // Values 1 and 2 are drawn from the number sheet; other values go on, and ApplyForegroundRules
    // adds them to the cell.
    if (tile && !isBackground && itemId == 9346 && tile->m_extra &&
        (tile->m_extra->m_value == 1 || tile->m_extra->m_value == 2)) {
        DrawNumberTile(tile, m_pNumberSheet, position + m_wobbleOffset, false, color != 0 ? color : kTileDrawWhite);
        return;
    }
    if (tile && !isBackground && itemId == 4742 && (tile->m_flags & TILEFLAG_ON) != 0)
        return;
    if (tile && itemId == 3316) {
        DrawCreatureTile(tile->GetCenterPos(), color, tile);
        return;
    }
    if (tile && itemId == 6156 && (tile->m_flags & TILEFLAG_ON) == 0)
        return;

    uint32_t c = 0;
    if (!ChooseTileColor(item, color, tile, isBackground, &c))
        return;
    // A missing sheet leaves the column count at 0. The record keeps this as `usable`, which has
    // to be tested before a cell is split into row and column.
    SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(itemId, false) : nullptr;
    const int32_t columns = sheet ? sheet->GetFramesX() : 0;
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    TileDraw d{.item = item,
               .tile = tile,
               .shown = tile ? tile->GetVisibleForeground() : uint16_t{0},
               .background = isBackground,
               .latePass = isLatePass,
               .colorInput = color,
               .color = c,
               .cell = cell,
               .flip = false,
               .position = position,
               .drawAt = position,
               .sprite = TileSprite{sheet, columns, zoom},
               .usable = sheet && sheet->HasPicture() && columns > 0 && sheet->GetFramesY() > 0,
               .gameTick = GetWorldTick(),
               .systemTick = GetWorldSystemTick()};

    if (tile) {
        // Each such tile has a one in ten chance per draw to become the chosen one, and a later
        // one replaces an earlier.
        if (item.visualEffect == 18 && RandomInt(10) == 0)
            m_pRandomTile = tile;
        TrackEmitterTile(tile, item);
        // The layer's own item draws from the sheet looked up above.
        const uint16_t layerItem = isBackground ? tile->m_background : d.shown;
        // The item drawn need not be the one the tile holds. The cell belongs to the held item, so
        // if they differ the column count must come from that item's sheet, not from this one.
        d.cell = layerItem == itemId ? GetTileCell(tile, isBackground, columns) : GetTileCell(tile, isBackground);
        DrawPulsingGlow(d);
        // Read after GetTileCell, which sets or clears the flag for items 3586 and 4700 from their
        // neighbours; read earlier, the mirroring would lag one draw behind.
        if ((item.flags & 0x1) != 0 || itemId == 3586 || itemId == 4700)
            d.flip = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        // The normal pass shows the picture one row down; the late pass shows the cell itself.
        if (!isBackground && item.visualEffect == 26 && !isLatePass)
            d.cell += columns;
        ApplyEarlyItemCases(d);
        if (DrawFlagTile(d))
            return;
    }
    if (item.visualEffect == 9 || item.visualEffect == 10) {
        position.x += m_wobbleOffset.x;
        position.y += m_wobbleOffset.y;
    }
    // Taken after the wobble. From here on jitter and late-pass offsets move `drawAt` alone, while
    // the glow further down still uses `position`.
    d.drawAt = position;
    const TileSprite& sprite = d.sprite;
    const CL_Vec2<float> centre = d.Centre();
    const uint32_t gameTick = d.gameTick;

    if (tile) {
        if (DrawSheetCellTile(d))
            return;
        if (itemId == 10192) {
            DrawWatchingTile(sheet, tile, item, position, d.flip, color);
            return;
        }
        // A one-shot background that has been switched on: ApplyBackgroundRules has put its
        // special cell in place, and it is drawn centred with no overlays.
        if (isBackground && item.type == 22 && item.spreadType == 5 && (tile->m_flags & TILEFLAG_BACKGROUND_ON) != 0) {
            if (d.usable)
                sprite.Draw(d.cell, centre, kAlignCenter, d.color, d.flip);
            return;
        }
        if (DrawItemCase(d))
            return;
    }
    if (item.visualEffect == 44) {
        if (d.usable)
            DrawScrollingLight(sprite.sheet, d.cell, position, d.color, item.animInterval);
        return;
    }
    if (tile && (DrawMachineTile(d) || DrawMannequinTile(d) || DrawTeamTile(d)))
        return;
    if (item.visualEffect == 43 && tile) {
        if (d.usable) {
            // Each column adds 577 ms and each row 371 ms to the clock, so neighbours swell out of
            // step. Width and height pulse over 1000 and 800 ms and drift against each other as
            // well.
            const uint32_t t = gameTick + 577u * tile->m_x + 371u * tile->m_y;
            const CL_Vec2<float> scale{zoom.x * (SinPulse(1000, t) * 0.2f + 0.9f),
                                       zoom.y * (SinPulse(800, t) * 0.2f + 0.9f)};
            sprite.Draw(d.cell, centre, kAlignCenter, d.color, d.flip, 0.0f, scale, false);
        }
        return;
    }
    // Under these four weathers the item shows its own cell, otherwise the next one.
    if (itemId == 3200 && m_pWorld) {
        const int32_t weather = m_pWorld->GetWeather();
        if (weather != 11 && weather != 12 && weather != 13 && weather != 20)
            d.cell += 1;
    }
    if (isBackground && item.type == 28 && !m_bFillerFlag && !IsLockBackgroundShown()) {
        // Players with access to the lock still see such backgrounds, faintly.
        if (m_lockAccessLevel == 0)
            return;
        d.color = 0xFFFFFF60;
    }
    // Past this point the sheet has a picture and at least one column, so the steps below may
    // divide by the column count without a further test.
    if (!d.usable) {
        LogMessage("ERROR: Surface for item %d not loaded (2)!", itemId);
        return;
    }
    // The hue moves on by 5 degrees per column and 8 per row, so the colours run in slanting
    // bands: tile (10, 5) is 90 degrees ahead of tile (0, 0). Paint is replaced, but a colour
    // given by the caller stays.
    if (item.visualEffect == 25 && tile && color == 0)
        d.color = RainbowColor(5.0f * tile->m_x + m_rainbowHue + 8.0f * tile->m_y);

    // Set when a moving form has drawn the cell. The plain drawing is then skipped, while the
    // second layer, glow and overlays still follow.
    bool mainDrawDone = false;
    const int32_t visual = item.visualEffect;
    if (visual == 29 || (visual == 37 && tile && gameTick < tile->m_timer)) {
        // The interval is the time of a full turn: at 500 of 2000 ms the angle is 90 degrees, or
        // 270 when reversed. An interval of 0 or less leaves the item upright.
        const uint32_t phase = PeriodPhase(gameTick, item.animInterval);
        float angle = item.animInterval > 0 ? static_cast<float>(phase) * 360.0f / static_cast<float>(item.animInterval)
                                            : 0.0f;
        const bool reversed = d.flip || (visual == 37 && tile && (tile->m_flags & TILEFLAG_FLIPPED) != 0);
        if (reversed)
            angle = 360.0f - angle;
        sprite.Draw(d.cell, centre, kAlignCenter, d.color, d.flip, angle);
        mainDrawDone = true;
    } else if ((visual == 40 || visual == 41) && tile) {
        sprite.Draw(d.cell, centre, kAlignCenter, d.color, d.flip, TiltDegrees(tile->m_index),
                    {zoom.x * 1.07f, zoom.y * 1.07f});
        mainDrawDone = true;
    } else if (tile && DrawLatePassMotion(d)) {
        mainDrawDone = true;
    } else if (isBackground && tile && tile->m_background == 5272 && itemId == 5272) {
        // Ten columns of 300 ms each, a cycle of three seconds; the return leaves out glow and
        // overlays.
        sprite.DrawAt(item.textureX + static_cast<int32_t>((gameTick / 300u) % 10u), item.textureY, centre,
                      kAlignCenter, d.color, d.flip);
        return;
    }

    if (tile && !mainDrawDone) {
        ApplyActingJitter(d, player);
        ApplyLatePassOffsets(d);
    }
    bool seedColors = false;
    // Such items have two layers, tinted with the seed's two colours. White means that no paint or
    // caller's colour is in force; with one, both layers share it. The result is remembered in
    // `seedColors` because the colour is changed here and could not be tested for white again.
    if (visual == 20 && d.color == kTileDrawWhite) {
        if (const ItemInfo* seed = SeedRecord(item)) {
            d.color = seed->baseColor;
            seedColors = true;
        }
    }
    if (!mainDrawDone)
        DrawMainCell(d);
    if (visual == 20) {
        if (seedColors)
            d.color = SeedRecord(item)->overlayColor;
        // Drawn at `drawAt`, so the second layer shakes along with the first.
        sprite.Draw(d.cell + 1, d.drawAt, kAlignTopLeft, d.color, d.flip);
    }
    if (!tile)
        return;
    DrawNearAvatarGlow(d);
    if (color == 0 && (visual == 19 || visual == 45) && GraphicDetail() > 0.5f) {
        const float k = d.GlowPulse();
        // The glow is in the next column and wraps within its row: on 32 columns cell 63 has its
        // glow in cell 32.
        int32_t column = (d.cell + 1) % columns;
        if (ShiftsForHiddenItem(itemId))
            column += 2;
        const int32_t glowCell = (d.cell / columns) * columns + column;
        // The lowest byte is the alpha, so a pulse of 0.5 gives 0xFFFFFF7F. The pulse has to stay
        // between 0 and 1, or the sum would spill into the colour bytes.
        sprite.Draw(glowCell, position, kAlignTopLeft, 0xFFFFFF00 + static_cast<uint32_t>(k * 255.0f), d.flip);
    }
    DrawItemOverlays(d);
}

// Draws the plain cell at `drawAt`. It counts on DrawTile having tested the sheet, since it
// divides by the column count.
void WorldRenderer::DrawMainCell(TileDraw& d)
{
    const ItemInfo& item = d.item;
    const bool blocksWorld = m_pWorld && m_pWorld->GetWeather() == 34;
    // Under weather 34 these backgrounds take a shorter way: they are drawn with the last argument
    // of the sprite calls off, without the hidden-item shift, and without the extras at the end.
    const bool immediate = d.background && blocksWorld &&
                           (m_bFillerFlag || item.type == 18 || item.type == 22 || item.type == 23 || item.type == 28);
    const int32_t columns = d.sprite.columns;
    if (immediate && (item.id == 5272 || item.id == 5258)) {
        // The Blocks scenery's animated blocks: a rainbow cycling over the columns, or three steps.
        uint32_t color = d.color;
        int32_t step = 0;
        if (item.id == 5272) {
            // The bands are reckoned from the drawing place in steps of 32, because there may be
            // no tile here to give its column and row.
            color = RainbowColor(5.0f * (d.drawAt.x / 32.0f) + m_rainbowHue + 8.0f * (d.drawAt.y / 32.0f));
            step = static_cast<int32_t>((d.gameTick / 300u) % 10u);
        } else {
            // The steps are columns 0, 1 and 3, 200 ms each; column 2 is passed over. Tick 450
            // gives step 2 and so column 3.
            step = static_cast<int32_t>((d.gameTick / 200u) % 3u);
            step = step == 2 ? 3 : step;
        }
        const CL_Vec2<float> zoom = d.Zoom();
        d.sprite.DrawAt(item.textureX + step, item.textureY,
                        {d.drawAt.x + 16.0f * zoom.x, d.drawAt.y + 16.0f * zoom.y}, kAlignCenter, color, d.flip, 0.0f,
                        {}, false);
        return;
    }
    int32_t drawn = d.cell;
    if (!immediate && ShiftsForHiddenItem(static_cast<uint16_t>(item.id)))
        drawn = (d.cell / columns) * columns + (d.cell % columns) + 2;
    d.sprite.Draw(drawn, d.drawAt, kAlignTopLeft, d.color, d.flip, 0.0f, {}, !immediate);
    if (immediate || !d.tile)
        return;
    // The display block carried over a tile shows its lower row's upper half too.
    if (d.shown == 2946 && IsOverrideTile(d.tile) && d.cell / columns == 7)
        d.sprite.DrawAt(d.cell % columns, 6, d.drawAt, kAlignTopLeft, d.color, d.flip);
    if (item.type == 56 && d.tile->m_background == 5258 && d.tile->m_extra && d.tile->m_extra->m_name.size() == 5) {
        SurfaceAnim* blocks = m_pSheets ? m_pSheets->GetItemSurface(5258, false) : nullptr;
        if (!blocks)
            return;
        // Five steps of 200 ms become 0, 2, 3, 4 and 5, which selects columns 10, 12, 13, 14 and
        // 15 of the row.
        uint32_t k = (GetWorldTick() / 200u) % 5u;
        if (k != 0)
            k += 1;
        // A shadow pass stays a shadow; otherwise the block is drawn white, so paint on the tile
        // does not tint it.
        const uint32_t tint = d.color == kShadowColor ? kShadowColor : kTileDrawWhite;
        blocks->BlitScaledAnim(d.drawAt.x, d.drawAt.y, 10 + static_cast<int32_t>(k), 3, d.Zoom(), kAlignTopLeft, tint,
                               0.0f, {}, d.flip, false, &g_globalBatcher);
    }
}

// Needs a tile with extra data, whose name selects the flag. When no flag is found, `position`
// stays as it was.
void WorldRenderer::DrawLabelFlag(const Tile& tile, CL_Vec2<float>& position, uint32_t color)
{
    SurfaceAnim* flag = m_labelFlags.Get(tile.m_extra->m_name);
    if (!flag)
        return;
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const bool mirrored = (tile.m_flags & TILEFLAG_FLIPPED) != 0;
    // The later overlays of the tile stand on the flag's corner.
    position.x += (mirrored ? 4.0f : 12.0f) * zoom.x;
    // The offsets are sheet pixels and grow with the zoom: at zoom 2 the corner moves 6 down and
    // 24 across, or 8 across when mirrored.
    position.y += 3.0f * zoom.y;
    flag->BlitScaledAnim(position.x, position.y, 0, 0, zoom, kAlignTopLeft, color, 0.0f, {}, mirrored, false,
                         &g_globalBatcher);
}

// Slides a window of 32 x 32 pixels down the sheet from the cell to the one below it, so the two
// should join into one picture. The sheet must have at least one column.
void WorldRenderer::DrawScrollingLight(SurfaceAnim* sheet, int32_t cell, const CL_Vec2<float>& position,
                                       uint32_t color, int32_t period)
{
    const int32_t columns = sheet->GetFramesX();
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    float offset = 0.0f;
    // Wide: the period comes from the item database, and the int's lowest has no opposite in the int.
    const int64_t p = period < 1 ? -int64_t{period} : period;
    // A period of 0 must not reach the remainder. With 2000 at tick 500 the offset is 8; with
    // -2000 it is turned round below to 24, so the light runs the other way. Period 0 stands still
    // at 32, on the cell below.
    if (p > 0)
        offset = static_cast<float>(GetWorldTick() % static_cast<uint64_t>(p)) * 32.0f / static_cast<float>(p);
    if (period < 1)
        offset = 32.0f - offset;
    const float left = 32.0f * static_cast<float>(cell % columns);
    const float top = 32.0f * static_cast<float>(cell / columns) + offset;
    const CL_Rect<float> source{left, top, left + 32.0f, top + 32.0f};
    CL_Rect<float> destination{position.x, position.y, position.x + 32.0f * zoom.x, position.y + 32.0f * zoom.y};
    const int32_t savedBlend = sheet->GetBlendingMode();
    sheet->SetBlendingMode(Surface::kBlendAdditive);
    g_globalBatcher.BlitEx(sheet, destination, source, color);
    // A batch takes its surface's blend when it is flushed: draw it before the blend goes back.
    g_globalBatcher.Flush();
    sheet->SetBlendingMode(savedBlend);
}
