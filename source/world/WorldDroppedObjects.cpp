// Dropped objects, their shadows and the small item pictures drawn in the world (fruit on trees):
// each item bobs with its own period and phase, is drawn at half a tile from its icon sheet (seeds
// from the seed sheet), framed by the pickup box and labelled with its count.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Matrix4.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ChatLineFormat.h"
#include "world/ColorConversion.h"
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldObject.h"
#include "world/WorldObjectMap.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Draws the items lying in the world in two kinds of pass, shadows or the objects themselves.
// DrawDroppedObjectLayer picks the objects in view and works out their bobbing, DrawWorldItem
// chooses sheet, cell, colours and layers for one item, and DrawItemLabel adds the count. A colour
// of 0 passed to DrawWorldItem means the item's own colours; any other value paints a single flat
// colour, as the shadow pass does.
constexpr uint32_t kItemWhite = 0xFFFFFFFF;
// A fish of this weight or more shows its weight in the highlight colour.
constexpr int32_t kDefaultPerfectWeight = 200;

// Keeps red, green and blue; the alpha byte times `factor`.
uint32_t ScaleAlpha(uint32_t color, float factor)
{
    // The product is cut to a whole number: alpha 255 at factor 0.7 becomes 178.
    const auto alpha = static_cast<uint32_t>(static_cast<float>(ColorAlpha(color)) * factor);
    return (color & 0xFFFFFF00u) | (alpha & 0xFFu);
}

// The icon cell of an item by its spread type.
CL_Vec2<int32_t> IconCell(const ItemInfo& item)
{
    // The item's texture position is the corner of a block of cells, and the spread type tells
    // which cell of it serves as the icon. Position (2, 3) with spread type 2 gives (6, 4); an
    // unlisted type gives (0, 0).
    const int32_t x = item.textureX;
    const int32_t y = item.textureY;
    switch (item.spreadType) {
    case 1:
    case 6: return {x, y};
    case 2:
    case 5: return {x + 4, y + 1};
    case 4: return {x + 4, y};
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: return {x + 3, y};
    default: return {0, 0};
    }
}

// The pickup box frame by item type.
int32_t BoxFrame(int32_t type)
{
    switch (type) {
    case 3: return 6;
    case 8: return 5;
    case 18:
    case 22:
    case 23:
    case 28: return 1;
    case 19: return 3;
    case 20: return 8;
    default: return 0;
    }
}

SurfaceAnim* SeedSheet()
{
    SurfaceAnim* sheet = LoadWorldSheet("game/seed.hxtex");
    // One frame across marks a sheet that has not been divided yet, so the setup is skipped once
    // the 16 by 16 grid is in place.
    if (sheet && sheet->GetFramesX() == 1) {
        sheet->SetupAnim(16, 16);
        sheet->SetSmoothing(false);
    }
    return sheet;
}

}  // namespace

void WorldRenderer::DrawDroppedObjectLayer(bool shadow)
{
    Matrix4 identity;
    identity.SetIdentity();
    // The identity matrix keeps a colour shift set by earlier drawing from tinting the items.
    SetColorMatrixHSL(identity);
    if (!m_pWorld)
        return;
    CL_Rect<float> view = m_camera.GetViewRect();
    std::vector<WorldObject*> objects;
    m_pWorld->GetObjectMap().GetObjectsInRect(&view, &objects);
    const uint32_t now = GetWorldTick();
    for (WorldObject* object : objects) {
        const int32_t item = object->itemID;
        // Every item bobs with a period from 1000 to 1590 ms and a phase of its own.
        const auto period = static_cast<uint32_t>(item % 60) * 10u + 1000u;
        // Period and phase come from the item id alone, so objects of one item move in step. Item
        // 242 has a period of 2 * 10 + 1000 = 1020 ms and runs 2420 ms ahead of the clock.
        const float bob = ToUnitRange(SinPulse(period, static_cast<uint32_t>(item) * 10u + now));
        // The shadow lies 4 pixels left of the object and 4 below it.
        CL_Vec2<float> offset =
            shadow ? CL_Vec2<float>(4.0f, 3.0f * bob + 12.0f) : CL_Vec2<float>(8.0f, 3.0f * bob + 8.0f);
        DrawWorldItem(item, {object->x, object->y}, offset, object->flags, object->GetFadeFactor(), false,
                      shadow ? kShadowColor : 0, object, shadow, false, true);
    }
}

void WorldRenderer::DrawWorldItem(int32_t itemId, const CL_Vec2<float>& position, CL_Vec2<float>& offset,
                                  uint8_t objectFlags, float scale, bool asFruit, uint32_t color, WorldObject* object,
                                  bool shadow, bool tilted, bool withBox)
{
    // An item faded below a tenth of its size is skipped before any lookup.
    const ItemInfo* found = itemId >= 1 && scale >= 0.1f ? GetItemInfoManager()->GetItem(itemId) : nullptr;
    if (!found)
        return;
    const ItemInfo& item = *found;
    if (object && m_pWorld) {
        // The tile under the object's middle, 8 pixels in from its corner, can hide it: this
        // happens when the tile has collision type 4, is not switched on and its visible
        // foreground is of one of the three item types below.
        const Tile* under = m_pWorld->GetTileMap()->GetTileAtPixel({object->x + 8.0f, object->y + 8.0f});
        const ItemInfo* cover = under ? GetItemInfoManager()->GetItem(under->GetVisibleForeground()) : nullptr;
        if (under && under->m_collisionType == 4 && (under->m_flags & TILEFLAG_ON) == 0 && cover &&
            (cover->type == 32 || cover->type == 35 || cover->type == 39))
            return;
    }
    const float rotation = tilted ? -10.0f : 0.0f;
    // The entry after an item supplies the layer colours for several visual effects; it may be
    // null, so each use has a fallback.
    const ItemInfo* next = GetItemInfoManager()->GetItem(itemId + 1);
    auto draw = [&](SurfaceAnim* sheet, CL_Vec2<int32_t> cell, float layerScale, uint32_t layerColor) {
        // DrawSurfaceFrame multiplies the scale by the zoom in place, so each layer needs a fresh
        // vector or the second would be zoomed twice.
        CL_Vec2<float> scaleVector{layerScale, layerScale};
        m_camera.DrawSurfaceFrame(sheet, cell.x, cell.y, position + offset, scaleVector, kAlignCenter, layerColor,
                                  rotation, {}, false, false, 0);
    };

    // Seeds are composed of a base shape in row 0 and an overlay in row 1, each in its own colour.
    // A flat colour draws the base alone.
    if (item.type == 19 && itemId != 611 && itemId != 4455) {
        SurfaceAnim* seeds = SeedSheet();
        const uint32_t base = color != 0 ? color : item.baseColor;
        draw(seeds, {item.seedBase, 0}, scale, tilted ? ScaleAlpha(base, 0.7f) : base);
        if (color == 0)
            draw(seeds, {item.seedOverlay, 1}, scale, ScaleAlpha(item.overlayColor, 0.6f));
    } else {
        SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(static_cast<uint16_t>(itemId), true) : nullptr;
        CL_Vec2<int32_t> cell = IconCell(item);
        // Fruit of an item with this flag is shown as one fixed cell of item 2's sheet, and the
        // two-layer drawing below is skipped for it.
        const bool fruitBlock = asFruit && (item.flags & 0x800) != 0;
        if (fruitBlock) {
            sheet = m_pSheets ? m_pSheets->GetItemSurface(2, false) : nullptr;
            cell = {12, 7};
        } else {
            if (item.type == 20 && item.bodyPart == 3)
                cell.y *= 2;
            if (itemId == 3160 || itemId == 3200)
                cell.x += 1;
        }
        uint32_t c = color != 0 ? color : kItemWhite;
        if (color == 0 && item.visualEffect == 25) {
            int32_t r = 0;
            int32_t g = 0;
            int32_t b = 0;
            HSVToRGB(m_rainbowHue, 1.0f, 1.0f, &r, &g, &b);
            c = MakeColor(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b), 255);
        }
        // With this object flag the shadow flickers: white at a random alpha, shifted by up to 2
        // pixels each way. The draw helper reads `offset` by reference, so it sees the shift, and
        // so does the caller's vector.
        if (shadow && (objectFlags & 0x8) != 0) {
            c = 0xFFFFFF00u | static_cast<uint32_t>(RandomRangeInt(0, 255));
            offset.x += static_cast<float>(RandomRangeInt(-2, 2));
            offset.y += static_cast<float>(RandomRangeInt(-2, 2));
        }
        if (color == 0 && item.visualEffect == 36 && next)
            c = next->overlayColor;
        // The cell follows the size of the stack here, which is why this type gets no count label
        // at the end.
        if (item.type == 4 && object) {
            cell = {GetCountFrameIndex(object->count), 1};
        }
        const float half = scale / 2.0f;
        const int32_t visual = item.visualEffect;
        const bool twoLayers =
            (visual == 20 || visual == 22 || visual == 27 || visual == 38 || visual == 39) && !fruitBlock;
        if (twoLayers) {
            // The two layers lie in neighbouring cells. A flat colour replaces the first and drops
            // the second; effect 38 keeps the second white instead of tinting it.
            const uint32_t first = color != 0 ? c : (next ? next->baseColor : kItemWhite);
            draw(sheet, cell, half, tilted ? ScaleAlpha(first, 0.7f) : first);
            if (color == 0) {
                const uint32_t second = visual == 38 ? kItemWhite : (next ? next->overlayColor : kItemWhite);
                draw(sheet, {cell.x + 1, cell.y}, half, tilted ? ScaleAlpha(second, 0.7f) : second);
            }
            c = color != 0 ? color : kItemWhite;
        } else {
            const uint32_t tinted = tilted ? ScaleAlpha(c, 0.7f) : c;
            // Effect 26 puts the cell below the icon's underneath it, so it must be drawn first.
            if (visual == 26)
                draw(sheet, {cell.x, cell.y + 1}, half, tinted);
            draw(sheet, cell, half, tinted);
            if (itemId == 2044)
                draw(sheet, {cell.x + 1, cell.y}, half, tinted);
        }
        // The rainbow and borrowed colours belong to the icon only; the pickup box that follows is
        // drawn white.
        if (color == 0 && (visual == 25 || visual == 36))
            c = kItemWhite;
        if (!asFruit && !IsSeedDrawListItem(itemId)) {
            if (tilted)
                return;
            // The box takes the full scale while the icon took half of it, so it surrounds the
            // icon.
            if (withBox && m_pPickupBoxSheet)
                draw(m_pPickupBoxSheet, {BoxFrame(item.type), 0}, scale, c);
        }
    }
    // Single items, shadows and tree fruit carry no number, nor do the types and ids excluded
    // here.
    if (tilted || shadow || !object || item.type == 4 || object->itemID == 1626 || object->itemID == 5996 ||
        object->count < 2)
        return;
    // Passing the bobbing offset along makes the number move with its item.
    DrawItemLabel(item, *object, position + offset);
}

void WorldRenderer::DrawItemLabel(const ItemInfo& item, const WorldObject& object, const CL_Vec2<float>& at)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    std::string text = std::to_string(object.count);
    // For type 64 the count is a weight: 150 reads "150lb", while 200 and above is wrapped in the
    // `2 colour code.
    if (item.type == 64)
        text = object.count < kDefaultPerfectWeight ? text + "lb" : "`2" + text + "lb``";
    const CL_Vec2<float> anchor =
        m_camera.WorldToScreen({at.x + (item.type == 64 ? 10.0f : 7.0f), at.y});
    HXFont* font = app->GetFont(0);
    const float fontScale = m_camera.GetZoom().x * 0.3f;
    // The dark copy lies one screen pixel right and down and is queued first, so the white text
    // covers it. The font scale follows the zoom: 0.6 at zoom 2.
    font->DrawAligned(anchor.x + 1.0f, anchor.y + 1.0f, text, kAlignTopRight, fontScale, MakeColor(0, 0, 0, 150),
                      nullptr, &g_globalBatcher);
    font->DrawAlignedUnicode(anchor.x, anchor.y, text, kAlignTopRight, fontScale, kItemWhite, nullptr,
                             &g_globalBatcher);
}
