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
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <cmath>

namespace {

constexpr uint32_t kTileDrawWhite = 0xFFFFFFFF;
constexpr uint32_t kFaceSlot = 4;
constexpr uint32_t kHandSlot = 5;

// The paint of a tile's three paint bits; all three together paint it dark grey.
uint32_t PaintColor(uint16_t flags)
{
    const bool red = (flags & 0x2000) != 0;
    const bool green = (flags & 0x4000) != 0;
    const bool blue = (flags & 0x8000) != 0;
    if (red && green && blue)
        return MakeColor(60, 60, 60, 255);
    return MakeColor(red ? 255 : 60, green ? 255 : 60, blue ? 255 : 60, 255);
}

const ItemInfo* SeedRecord(const ItemInfo& item) { return GetItemInfoManager()->GetItem(item.id + 1); }

float GraphicDetail()
{
    App* app = GetExistingApp();
    return app ? app->GetVar("graphic_detail")->GetFloat() : 1.0f;
}

// Items 10220 show two columns further while the local player cannot see hidden things.
bool ShiftsForHiddenItem(uint16_t item)
{
    if (item != 10220)
        return false;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!player)
        return false;
    const int32_t face = player->GetClothing(kFaceSlot);
    return face != 3710 && face != 4552;
}

// The fixed tilt of visual types 40 and 41: the runtime's own generator step on the tile index.
float TiltDegrees(uint16_t index)
{
    const uint32_t r = ((static_cast<uint32_t>(index) * 214013u + 2531011u) / 65536u) & 0x7FFFu;
    return static_cast<float>(r % 10) - 5.0f;
}

struct TileSprite {
    SurfaceAnim* sheet;
    int32_t columns;
    CL_Vec2<float> zoom;

    void Draw(int32_t cell, const CL_Vec2<float>& at, uint32_t alignment, uint32_t color, bool flip,
              float rotation = 0.0f, CL_Vec2<float> scale = {}, bool batched = true) const
    {
        if (scale.x == 0.0f && scale.y == 0.0f)
            scale = zoom;
        // Turned about the draw point.
        sheet->BlitScaledAnim(at.x, at.y, cell % columns, cell / columns, scale, alignment, color, rotation, at, flip,
                              false, batched ? &g_globalBatcher : nullptr);
    }
};

}  // namespace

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
    if (tile && (tile->m_flags & 0xE000) != 0)
        c = PaintColor(tile->m_flags);
    *chosen = c;
    return true;
}

void WorldRenderer::DrawTile(uint16_t itemId, int32_t cell, CL_Vec2<float>& position, uint32_t color, Tile* tile,
                             bool isBackground, bool isLatePass)
{
    const ItemInfo* found = GetItemInfoManager()->GetItem(itemId);
    if (!found)
        return;
    const ItemInfo& item = *found;
    if (tile && ApplyFadeHook(tile, item, color, isBackground))
        return;
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!isBackground && itemId == 9358 && player && player->GetClothing(kHandSlot) != 9356)
        return;
    if (tile && !isBackground && itemId == 4742 && (tile->m_flags & TILEFLAG_ON) != 0)
        return;
    if (tile && itemId == 6156 && (tile->m_flags & TILEFLAG_ON) == 0)
        return;

    uint32_t c = 0;
    if (!ChooseTileColor(item, color, tile, isBackground, &c))
        return;
    SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(itemId, false) : nullptr;
    const int32_t columns = sheet ? sheet->GetFramesX() : 0;
    const CL_Vec2<float> zoom = m_camera.GetZoom();

    int32_t n = cell;
    bool flip = false;
    if (tile) {
        if (item.visualEffect == 18 && RandomInt(10) == 0)
            m_pRandomTile = tile;
        n = GetTileCell(tile, isBackground);
        if ((item.flags & 0x1) != 0 || itemId == 3586 || itemId == 4700)
            flip = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        if (!isBackground && item.visualEffect == 26 && !isLatePass)
            n += columns;
    }
    if (item.visualEffect == 9 || item.visualEffect == 10) {
        position.x += m_wobbleOffset.x;
        position.y += m_wobbleOffset.y;
    }

    const bool usable = sheet && sheet->HasPicture() && columns > 0 && sheet->GetFramesY() > 0;
    const TileSprite sprite{sheet, columns, zoom};
    const CL_Vec2<float> centre{position.x + 16.0f * zoom.x, position.y + 16.0f * zoom.y};
    const uint32_t gameTick = GetWorldTick();

    if (isBackground && tile && item.type == 22 && item.spreadType == 5 &&
        (tile->m_flags & TILEFLAG_BACKGROUND_ON) != 0) {
        if (usable)
            sprite.Draw(n, centre, kAlignCenter, c, flip);
        return;
    }
    if (item.visualEffect == 44) {
        if (usable)
            DrawScrollingLight(sprite.sheet, n, position, c, item.animInterval);
        return;
    }
    if (item.visualEffect == 43 && tile) {
        if (usable) {
            const uint32_t t = gameTick + 577u * tile->m_x + 371u * tile->m_y;
            const CL_Vec2<float> scale{zoom.x * (SinPulse(1000, t) * 0.2f + 0.9f),
                                       zoom.y * (SinPulse(800, t) * 0.2f + 0.9f)};
            sprite.Draw(n, centre, kAlignCenter, c, flip, 0.0f, scale, false);
        }
        return;
    }
    if (itemId == 3200 && m_pWorld) {
        const int32_t weather = m_pWorld->GetWeather();
        if (weather != 11 && weather != 12 && weather != 13 && weather != 20)
            n += 1;
    }
    if (isBackground && item.type == 28 && !m_bFillerFlag && !IsLockBackgroundShown()) {
        // Players with access to the lock still see such backgrounds, faintly.
        if (m_lockAccessLevel == 0)
            return;
        c = 0xFFFFFF60;
    }
    if (!usable) {
        LogMessage("ERROR: Surface for item %d not loaded (2)!", itemId);
        return;
    }
    if (item.visualEffect == 25 && tile && color == 0) {
        float hue = 5.0f * tile->m_x + m_rainbowHue + 8.0f * tile->m_y;
        hue = std::fmod(hue, 360.0f);
        int32_t r = 0;
        int32_t g = 0;
        int32_t b = 0;
        HSVToRGB(hue, 1.0f, 1.0f, &r, &g, &b);
        c = MakeColor(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b), 255);
    }

    bool mainDrawDone = false;
    const int32_t visual = item.visualEffect;
    if (visual == 29 || (visual == 37 && tile && gameTick < tile->m_timer)) {
        const uint32_t phase = PeriodPhase(gameTick, item.animInterval);
        float angle = item.animInterval > 0 ? static_cast<float>(phase) * 360.0f / static_cast<float>(item.animInterval)
                                            : 0.0f;
        const bool reversed = flip || (visual == 37 && tile && (tile->m_flags & TILEFLAG_FLIPPED) != 0);
        if (reversed)
            angle = 360.0f - angle;
        sprite.Draw(n, centre, kAlignCenter, c, flip, angle);
        mainDrawDone = true;
    } else if ((visual == 40 || visual == 41) && tile) {
        sprite.Draw(n, centre, kAlignCenter, c, flip, TiltDegrees(tile->m_index), {zoom.x * 1.07f, zoom.y * 1.07f});
        mainDrawDone = true;
    }

    bool seedColors = false;
    if (visual == 20 && c == kTileDrawWhite) {
        if (const ItemInfo* seed = SeedRecord(item)) {
            c = seed->baseColor;
            seedColors = true;
        }
    }
    if (!mainDrawDone) {
        const bool blocksWorld = m_pWorld && m_pWorld->GetWeather() == 34;
        const bool immediate =
            isBackground && blocksWorld &&
            (m_bFillerFlag || item.type == 18 || item.type == 22 || item.type == 23 || item.type == 28);
        int32_t drawn = n;
        if (!immediate && ShiftsForHiddenItem(itemId))
            drawn = (n / columns) * columns + (n % columns) + 2;
        sprite.Draw(drawn, position, kAlignTopLeft, c, flip, 0.0f, {}, !immediate);
    }
    if (visual == 20) {
        if (seedColors)
            c = SeedRecord(item)->overlayColor;
        sprite.Draw(n + 1, position, kAlignTopLeft, c, flip);
    }
    if (!tile)
        return;
    if (color == 0 && (visual == 19 || visual == 45) && GraphicDetail() > 0.5f) {
        const int32_t period = item.animInterval;
        const uint32_t t = gameTick + static_cast<uint32_t>(period > 0 ? period / 13 : 0) * tile->m_y +
                           static_cast<uint32_t>(period > 0 ? period / 10 : 0) * tile->m_x;
        const float k = (SinPulse(static_cast<uint32_t>(std::max(period, 0)), t) + 1.0f) * 0.5f;
        int32_t column = (n + 1) % columns;
        if (ShiftsForHiddenItem(itemId))
            column += 2;
        const int32_t glowCell = (n / columns) * columns + column;
        sprite.Draw(glowCell, position, kAlignTopLeft, 0xFFFFFF00 + static_cast<uint32_t>(k * 255.0f), flip);
    }
    if (color == 0 && item.type == 74 && tile->m_extra)
        DrawLabelFlag(*tile, position, c);
}

void WorldRenderer::DrawLabelFlag(const Tile& tile, CL_Vec2<float>& position, uint32_t color)
{
    SurfaceAnim* flag = m_labelFlags.Get(tile.m_extra->m_name);
    if (!flag)
        return;
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const bool mirrored = (tile.m_flags & TILEFLAG_FLIPPED) != 0;
    // The later overlays of the tile stand on the flag's corner.
    position.x += (mirrored ? 4.0f : 12.0f) * zoom.x;
    position.y += 3.0f * zoom.y;
    flag->BlitScaledAnim(position.x, position.y, 0, 0, zoom, kAlignTopLeft, color, 0.0f, {}, mirrored, false,
                         &g_globalBatcher);
}

void WorldRenderer::DrawScrollingLight(SurfaceAnim* sheet, int32_t cell, const CL_Vec2<float>& position,
                                       uint32_t color, int32_t period)
{
    const int32_t columns = sheet->GetFramesX();
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    float offset = 0.0f;
    const int32_t p = period < 1 ? -period : period;
    if (p > 0)
        offset = static_cast<float>(GetWorldTick() % static_cast<uint32_t>(p)) * 32.0f / static_cast<float>(p);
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
