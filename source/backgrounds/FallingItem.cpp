/*
 * Simulates items that tumble through the camera view and draws them with the sheets and colours
 * of their item records. Spawn picks a place and motion, Update moves the item and calls Spawn
 * again once it has left the view, and DrawFallingItem converts its world place to the screen and
 * chooses cells and tints. Several colours come from the record that follows the item's own.
 * BackgroundColorFromItemColor is separate from that path and turns an item colour into an opaque
 * background colour.
 */
#include "source/backgrounds/FallingItem.h"

#include "engine/core/EngineColor.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/EdgeSpawn.h"
#include "source/backgrounds/BackgroundHost.h"
#include "source/items/ItemInfo.h"
#include "source/world/ColorConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int32_t kSeedItemType = 19;
constexpr int32_t kClothingItemType = 20;

void DrawFallingCell(SurfaceAnim* sheet, int32_t cellX, int32_t cellY, uint32_t color, const FallingItem& falling,
                     const CL_Vec2<float>& at, float scale)
{
    BackgroundBlit blit;
    blit.surface = sheet;
    blit.frameX = cellX;
    blit.frameY = cellY;
    blit.pos = at;
    blit.scale = {scale, scale};
    blit.alignment = 1;
    blit.color = color;
    blit.rotation = falling.rotation;
    blit.flipX = falling.flip;
    GetBackgroundHost().Blit(blit);
}

uint32_t NextItemColor(const ItemInfo& item, bool overlay)
{
    // Relies on the record with the next id carrying the colours for this one; white leaves the
    // picture untinted when there is none.
    const ItemInfo* next = GetBackgroundHost().GetItem(item.id + 1);
    if (!next)
        return kColorWhite;
    return overlay ? next->overlayColor : next->baseColor;
}

// The colour rainbow tiles show at the renderer's hue of this frame.
uint32_t FallingRainbowTint()
{
    float hue = GetBackgroundHost().GetRainbowHue();
    if (hue >= 360.0f)
        hue = std::fmod(hue, 360.0f);
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    HSVToRGB(hue, 1.0f, 1.0f, &red, &green, &blue);
    return MakeColor(static_cast<uint32_t>(red), static_cast<uint32_t>(green), static_cast<uint32_t>(blue), 255);
}

// The colour every layer of the item is tinted with: skin-coloured items take the local player's
// skin, rainbow items the renderer's hue, and seed-tinted items the next record's overlay colour.
uint32_t FallingItemTint(const ItemInfo& item)
{
    switch (item.visualEffect) {
    case 14: return GetBackgroundHost().GetLocalPlayerSkinColor().value_or(kColorWhite);
    case 25: return FallingRainbowTint();
    case 36: return NextItemColor(item, true);
    default: return kColorWhite;
    }
}

// The second layer of a two-colour item: the next record's overlay colour, the local player's skin
// for skin-layered items, or the plain tint.
uint32_t FallingSecondLayerColor(const ItemInfo& item, uint32_t tint)
{
    if (item.visualEffect >= 38)
        return tint;
    std::optional<uint32_t> skin;
    if (item.visualEffect == 27)
        skin = GetBackgroundHost().GetLocalPlayerSkinColor();
    // When no skin colour is available, or the item does not use one, the next record's overlay
    // colour takes its place.
    return CombineColors(skin.value_or(NextItemColor(item, true)), tint, 1.0f);
}

}  // namespace

void FallingItem::Spawn(const CL_Rect<float>& rect, int side, float fallSpeed)
{
    int edge = RandomRangeInt(0, 4);
    rotation = RandomRangeFloat(0.0f, 360.0f);
    spin = RandomRangeFloat(-720.0f, 720.0f);
    flip = RandomInt(2) == 0;
    // Half of the spawns use the requested side and the rest keep the random edge. With side -1
    // the edge does not matter, since EdgeSpawnPoint then picks a point inside the view.
    if (RandomInt(2) == 0)
        edge = side;
    const CL_Vec2<float> at = EdgeSpawnPoint(rect, side, edge, (rect.right - rect.left) / 16.0f);
    x = at.x;
    y = at.y;
    vx = RandomRangeFloat(-20.0f, 20.0f);
    // A fallSpeed of 100 gives a starting speed between 55 and 105.
    vy = RandomRangeFloat(0.6f * fallSpeed - 5.0f, fallSpeed + 5.0f);
}

bool FallingItem::Update(const CL_Rect<float>& rect, bool spinOn, float fallSpeed, float seconds, bool keepFlip)
{
    if (!keepFlip)
        flip = vx <= 0.0f;
    // Depth scales the speed here and the size in DrawFallingItem, so items that look larger also
    // move faster: depth 1.0 moves at 1.5 times vx and vy.
    x += vx * (depth + 0.5f) * seconds;
    y += vy * (depth + 0.5f) * seconds;
    rotation = spinOn ? rotation + spin * seconds : 0.0f;
    const int side = ReentryEdge(rect, x, y, (rect.right - rect.left) / 16.0f);
    // The margin is a sixteenth of the view width. True reports that the item was placed anew in
    // this call; its fresh vy is left without this frame's acceleration.
    if (side >= 0) {
        Spawn(rect, side, fallSpeed);
        return true;
    }
    vy = std::clamp(vy + fallSpeed * seconds, -200.0f, 200.0f);
    return false;
}

uint32_t BackgroundColorFromItemColor(uint32_t color, bool invert)
{
    uint32_t r = ColorRed(color);
    uint32_t g = ColorGreen(color);
    uint32_t b = ColorBlue(color);
    if (invert) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
    }
    // Lifts near-black colours so that the result is never fully black: (0, 0, 0) becomes (20, 20,
    // 20), while (5, 0, 0) becomes (20, 0, 0) and stays red. One channel of 20 or more leaves the
    // colour as it is.
    if (r < 20 && g < 20 && b < 20) {
        r = r > 0 ? 20 : 0;
        g = g > 0 ? 20 : 0;
        b = b > 0 ? 20 : 0;
        if (!(b == 0 && r != g)) {
            r = 20;
            g = 20;
            b = 20;
        }
    }
    return MakeColor(r, g, b, 255);
}

void DrawFallingItem(const ItemInfo& item, const FallingItem& falling, const CL_Vec2<float>& cameraPos, float zoom,
                     float size, SurfaceAnim* seedSheet)
{
    if (item.id == 0)
        return;
    // With the camera at 400 and zoom 2, an item at x = 500 lands on screen x 200.
    const CL_Vec2<float> at{(falling.x - cameraPos.x) * zoom, (falling.y - cameraPos.y) * zoom};
    const float scale = size * falling.depth;
    // Seeds are composed of a base cell from row 0 and an overlay cell from row 1 of the seed
    // sheet. The two excluded ids are drawn from their own item sheet below.
    if (item.type == kSeedItemType && item.id != 611 && item.id != 4455) {
        DrawFallingCell(seedSheet, item.seedBase, 0, item.baseColor, falling, at, scale);
        // Keeps the overlay's colour but cuts its alpha to 60%, 255 becoming 153, so that the base
        // shows through.
        const uint32_t overlay = (item.overlayColor & 0xFFFFFF00u) |
                                 static_cast<uint32_t>(static_cast<float>(ColorAlpha(item.overlayColor)) * 0.6f);
        DrawFallingCell(seedSheet, item.seedOverlay, 1, overlay, falling, at, scale);
        return;
    }
    SurfaceAnim* sheet = GetBackgroundHost().GetItemSurface(item.id, true);
    if (!sheet)
        return;
    const uint32_t tint = FallingItemTint(item);
    int32_t fx = item.textureX;
    int32_t fy = item.textureY;
    if (item.type == 4) {
        fx = 23;
        fy = 1;
    }
    // Comes after the fixed cell of type 4, so it shifts whichever cell was chosen above.
    if (item.visualEffect == 30 || item.id == 3200)
        ++fx;
    switch (item.visualEffect) {
    case 20:
    case 22:
    case 27:
    case 38:
    case 39: {
        // Two-colour items: the first cell takes the next record's base colour, and the cell to
        // its right goes over it in the second layer's colour.
        DrawFallingCell(sheet, fx, fy, CombineColors(NextItemColor(item, false), tint, 1.0f), falling, at, scale);
        DrawFallingCell(sheet, fx + 1, fy, FallingSecondLayerColor(item, tint), falling, at, scale);
        break;
    }
    case 26:
        // The cell below goes first, so that the item's own cell lies on top.
        DrawFallingCell(sheet, fx, fy + 1, tint, falling, at, scale);
        DrawFallingCell(sheet, fx, fy, tint, falling, at, scale);
        break;
    default:
        DrawFallingCell(sheet, fx, fy, tint, falling, at, scale);
        if (item.type == kClothingItemType && item.bodyPart == 6 && (item.flags & 0x2000) != 0)
            DrawFallingCell(sheet, fx + 1, fy, tint, falling, at, scale);
        break;
    }
    // Drawn last, so the extra cell from item 3260's sheet covers the item; without that sheet the
    // item just goes without it.
    if (item.type == 69 || item.type == 71) {
        SurfaceAnim* extra = GetBackgroundHost().GetItemSurface(3260, false);
        if (extra)
            DrawFallingCell(extra, 12, 1, tint, falling, at, scale);
    }
}
