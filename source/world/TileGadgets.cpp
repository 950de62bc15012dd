// The small drawers the tile drawing hands particular items to: the number tile, the tile whose eyes
// follow the nearest avatar, the wall and desk clocks showing the server's time of day, the dial
// pointer, the items a holder tile shows, and the set of emitter tiles; and the small queries of
// TileGadgets.h.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/CL_Rect.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/MersenneTwister.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "world/NumberTileCells.h"
#include "world/Tile.h"
#include "world/TileExtraRoles.h"
#include "world/TileGadgets.h"
#include "world/TileSheetManager.h"
#include "world/TileSprite.h"
#include "world/WorldClock.h"
#include "world/WorldSheetFiles.h"

#include <cmath>

namespace {

// Turns a tile's stored value, a clock or an avatar's position into a sheet frame, an angle or an
// offset, and draws the result over the tile. Positions arrive in screen pixels with the camera
// zoom already applied, so offsets written here in tile pixels are multiplied by that zoom first.
// The clocks and the dial meet in DrawClockHand, which queues into the global batcher; held items
// go through DrawTileItemIcon. A drawer whose sheet is absent draws nothing from it.
constexpr uint32_t kGadgetWhite = 0xFFFFFFFF;
constexpr float kWatchingRangeTiles = 5.0f;
constexpr int32_t kHolderLevelItem = 5814;

// Marks and held items are dropped, not faded, on a see-through tile: alpha 225 still shows them,
// 224 does not.
bool IsOpaqueEnough(uint32_t color) { return ColorAlpha(color) >= 225; }

// The hands of the clocks and the dial come from the particle sheet: frame (2, 4) long, (3, 4) short.
void DrawClockHand(SurfaceAnim* sheet, int32_t frameX, CL_Vec2<float> at, CL_Vec2<float> scale, float degrees)
{
    // The point is both where the frame's centre lands and the pivot of the turn, so the hand
    // spins in place. Another pivot would carry it around the dial.
    sheet->BlitScaledAnim(at.x, at.y, frameX, 4, scale, kAlignCenter, kGadgetWhite, degrees, at, false, false,
                          &g_globalBatcher);
}

// The two hands at the server's time of day, turning about `at`, each at its own share of the zoom.
void DrawServerClock(SurfaceAnim* hands, CL_Vec2<float> at, CL_Vec2<float> zoom, float minuteScale, float hourScale)
{
    if (!hands)
        return;
    // Without game logic these zeros stay, and both hands are drawn at 0 degrees.
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool afternoon = false;
    if (const GameLogicComponent* logic = GetGameLogic())
        logic->GetServerClock(&hour, &minute, &second, &afternoon);
    float minuteAngle = 0.0f;
    float hourAngle = 0.0f;
    GetClockHandAngles(hour, minute, second, &minuteAngle, &hourAngle);
    DrawClockHand(hands, 2, at, zoom * minuteScale, minuteAngle);
    DrawClockHand(hands, 3, at, zoom * hourScale, hourAngle);
}


}  // namespace

CL_Vec2<float> GetIconOffsetForItem(int32_t itemId)
{
    switch (itemId) {
    case 3450: case 3458: return {0.0f, -8.64f};
    case 3452: return {-1.6f, -4.8f};
    case 3454: case 3456: case 3460: return {0.0f, -3.2f};
    default: return {0.0f, 0.0f};
    }
}

// Seconds count towards both hands, so they creep instead of jumping. At 3:30:00 the minute hand
// gets 1800 / 3600 * 360 = 180 degrees and the hour hand 12600 / 43200 * 360 = 105. Hour 15 gives
// 450, which points the same way as 90.
void GetClockHandAngles(int32_t hour, int32_t minute, int32_t second, float* minuteAngle, float* hourAngle)
{
    *minuteAngle = static_cast<float>(60 * minute + second) / 3600.0f * 360.0f;
    *hourAngle = static_cast<float>(3600 * hour + 60 * minute + second) / 43200.0f * 360.0f;
}

void DrawTileItemIcon(int32_t itemId, CL_Vec2<float> at, float size, int32_t alpha, uint32_t flags)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemId);
    if (!item)
        return;
    // Alpha sits in the lowest byte: 128 gives 0xFFFFFF80. Any negative alpha means opaque, and
    // the mask keeps a value above 255 from spilling into the colour bytes.
    const uint32_t tint = alpha < 0 ? kGadgetWhite : 0xFFFFFF00u + static_cast<uint32_t>(alpha & 0xFF);
    DrawItemIcon(item, at, size, tint, -1, 0, flags, kAlignTopLeft);
}

// Column 0 is also the answer for every id not listed, so it does not prove that a particular item
// is held.
int32_t GetChemicalColumn(int32_t itemId)
{
    switch (itemId) {
    case 918: return 4;
    case 920: return 3;
    case 914: return 2;
    case 924: return 1;
    default: return 0;
    }
}

// DrawMannequinTile draws the stand cell before the figure when this is true, so the figure covers
// it. Item 9202 is not listed because its stand is drawn after the figure, in front.
bool IsMannequinBackItem(const ItemInfo* item)
{
    if (!item)
        return false;
    switch (item->id) {
    case 1420: case 6214: case 10072: case 10074: case 10076: case 10078: return true;
    default: return false;
    }
}

// Works in whole thousandths: 0.5 to 1.25 becomes 500 plus a draw below 750, so at most 1.249. An
// empty or reversed range returns before the draw and leaves the generator where it was, which
// matters to a caller that counts on the sequence.
float RandomRangeFloatSeeded(MersenneTwister& generator, float a, float b)
{
    const auto lo = static_cast<int32_t>(a * 1000.0f);
    const auto hi = static_cast<int32_t>(b * 1000.0f);
    if (hi <= lo)
        return static_cast<float>(lo) / 1000.0f;
    const auto step = static_cast<int32_t>(generator.Random(static_cast<uint32_t>(hi - lo)));
    return static_cast<float>(lo + step) / 1000.0f;
}

void WorldRenderer::DrawNumberTile(Tile* tile, SurfaceAnim* sheet, CL_Vec2<float> position, bool flip, uint32_t color)
{
    if (!tile || !tile->m_extra || !sheet || sheet->GetFramesX() < 1)
        return;
    const TileSprite sprite{sheet, sheet->GetFramesX(), m_camera.GetZoom()};
    const CL_Vec2<float> centre{position.x + 16.0f * sprite.zoom.x, position.y + 16.0f * sprite.zoom.y};
    switch (tile->m_extra->m_value) {
    case 1:
        // The frame advances every 100 ticks and wraps after ten: tick 1234 shows frame 12 % 10 =
        // 2.
        sprite.Draw(static_cast<int32_t>((GetWorldSystemTick() / 100u) % 10u), centre, kAlignCenter, color, flip);
        break;
    case 2: {
        const NumberTileCells cells = NumberTileCellsOf(tile->m_extra->m_text, sprite.columns, sheet->GetFramesY());
        if (!cells.shown)
            break;
        sprite.DrawAt(cells.ones.x, cells.ones.y, position, kAlignTopLeft, color, flip);
        // This cell has its top-left corner at the tile's centre, half a tile right of and below
        // the first one.
        sprite.DrawAt(cells.twenties.x, cells.twenties.y, centre, kAlignTopLeft, color, flip);
        break;
    }
    default: break;
    }
}

void WorldRenderer::DrawWatchingTile(SurfaceAnim* sheet, Tile* tile, const ItemInfo& item, CL_Vec2<float> position,
                                     bool flip, uint32_t color)
{
    if (!tile || !sheet || sheet->GetFramesX() < 1)
        return;
    const CL_Vec2<float> world = tile->GetCenterPos();
    const NetAvatar* watched = GetAvatarNearPoint(world, kWatchingRangeTiles);
    const TileSprite sprite{sheet, sheet->GetFramesX(), m_camera.GetZoom()};
    const CL_Vec2<float> zoom = sprite.zoom;
    const CL_Vec2<float> centre{position.x + 16.0f * zoom.x, position.y + 16.0f * zoom.y};
    // The cell right of the item's own is the body for when an avatar is in range; only then are
    // the separate eyes drawn.
    sprite.DrawAt(item.textureX + (watched ? 1 : 0), item.textureY, centre, kAlignCenter, color, flip);
    SurfaceAnim* eyes = watched && !item.extraFile.empty() ? LoadWorldSheet(item.extraFile) : nullptr;
    if (!eyes)
        return;
    CL_Vec2<float> look = watched->GetRect().GetCenter() - world;
    // Only the direction counts, not the distance. An avatar exactly at the tile's centre leaves
    // the vector at zero, which avoids a division by zero and keeps the eyes in their middle
    // position.
    const float length = std::sqrt(look.x * look.x + look.y * look.y);
    if (length > 0.0f)
        look = look / length;
    const CL_Vec2<float> eye{centre.x + 2.0f * zoom.x, centre.y - 5.0f * zoom.y};
    for (const float side : {-4.0f, 4.0f}) {
        // Each eye sits 4 pixels to its side of the middle and shifts 2.5 towards the avatar. At
        // zoom 1 with the avatar straight to the right, they land 0.5 and 8.5 pixels right of the
        // tile's centre, both 5 above it.
        const CL_Vec2<float> at{eye.x + side * zoom.x + 2.5f * look.x * zoom.x, eye.y + 2.5f * look.y * zoom.y};
        eyes->BlitScaledAnim(at.x, at.y, 9, 1, zoom, kAlignCenter, kGadgetWhite, 0.0f, at);
    }
}

void WorldRenderer::DrawWallClock(float x, float y, float width, float height)
{
    DrawServerClock(GetParticleSurface(), {x + width / 2.0f, y + height / 2.0f}, m_camera.GetZoom(), 1.0f, 1.0f);
}

void WorldRenderer::DrawSmallClock(float x, float y, float width, float height)
{
    // The hub lies a little above the middle, at 3/7 of the height, and both hands are shortened
    // to fit the smaller face.
    DrawServerClock(GetParticleSurface(), {x + width / 2.0f, y + 3.0f * height / 7.0f}, m_camera.GetZoom(), 0.6f, 0.4f);
}

void WorldRenderer::DrawDialPointer(float x, float y, int32_t value)
{
    SurfaceAnim* hands = GetParticleSurface();
    if (!hands)
        return;
    // Each step is 18 degrees, so 5 points to 90 and 20 comes round to 360. A value above 20 has
    // no fixed place: the pointer then turns one degree per world tick.
    const float angle = value > 20 ? static_cast<float>(GetWorldTick() % 360u) : static_cast<float>(value) * 18.0f;
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    DrawClockHand(hands, 2, {x + 5.5f * zoom.x, y + 9.5f * zoom.y}, zoom * 0.3f, angle);
}

void WorldRenderer::DrawItemHolderOverlay(Tile* tile, CL_Vec2<float> position, uint32_t color)
{
    if (!tile || !tile->m_extra)
        return;
    const TileExtra& extra = *tile->m_extra;
    // Colour 0 stands for no tint. Taken literally its alpha would be 0, and the opacity tests
    // below would hide the marks and the held items.
    const uint32_t e = color == 0 ? kGadgetWhite : color;
    const CL_Vec2<float> zoom = m_camera.GetZoom();
    const CL_Vec2<float> centre{position.x + 16.0f * zoom.x, position.y + 16.0f * zoom.y};
    if (tile->GetVisibleForeground() == kHolderLevelItem) {
        SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(kHolderLevelItem, false) : nullptr;
        if (sheet && sheet->HasPicture()) {
            const int32_t level = ExtraLevel(extra);
            // Column 4 serves levels up to 5, column 5 levels 6 to 10, and column 6 those above.
            const int32_t column = 4 + (level > 5 ? 1 : 0) + (level > 10 ? 1 : 0);
            sheet->BlitScaledAnim(centre.x, centre.y, column, 0, zoom, kAlignCenter, e);
            if (IsOpaqueEnough(e)) {
                // The second mark counts within a group of five: level 7 leaves 2 and takes column
                // 8, while level 10 leaves 0 and takes column 11, the full group.
                const int32_t rest = level % 5;
                sheet->BlitScaledAnim(centre.x, centre.y, rest != 0 ? rest + 6 : 11, 0, zoom, kAlignCenter, e);
            }
        }
    }
    const int32_t word = ExtraWord(extra);
    if (word == 0 || ExtraHeldCount(extra) == 0 || !IsOpaqueEnough(e))
        return;
    const int32_t high = ExtraWordHigh(word);
    const int32_t low = ExtraWordLow(word);
    const CL_Vec2<float> k = zoom * 0.45f;
    auto drawHeld = [&](int32_t id, float size) {
        const ItemInfo* held = GetItemInfoManager()->GetItem(id);
        SurfaceAnim* icon = held && m_pSheets ? m_pSheets->GetItemSurface(static_cast<uint16_t>(id), true) : nullptr;
        if (!icon)
            return;
        // The icon is placed by its top-left corner, so half its drawn size is taken off to centre
        // it. A 32-pixel frame at zoom 1 and size 1 moves 7.2 left and up. The frame width serves
        // for both axes, so icons are taken as square.
        const float w = icon->GetFrameWidth();
        DrawTileItemIcon(id, {centre.x - w * 0.5f * k.x * size, position.y + 18.0f * zoom.y - w * 0.5f * k.y * size},
                         k.x * size, -1, 0);
    };
    // The extra's word packs two item ids. The high one takes the full size and the low one
    // follows at 0.6 on the same centre; a low id on its own gets the full size.
    drawHeld(high != 0 ? high : low, 1.0f);
    if (high != 0)
        drawHeld(low, 0.6f);
}

void WorldRenderer::TrackEmitterTile(Tile* tile, const ItemInfo& item)
{
    if (!tile || item.visualEffect != 46)
        return;
    // The timers' set follows the tile's on flag at each call, so a call for a switched-off tile
    // takes it out again.
    if ((tile->m_flags & TILEFLAG_ON) != 0)
        m_worldTimers.TrackEmitterTile(*tile);
    else
        m_worldTimers.ForgetEmitterTile(*tile);
}
