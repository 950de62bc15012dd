// Three tile looks keyed on their item: the die tiles that roll an outcome each time their timer
// runs out, item 10202 that glows and sparkles while an avatar is near, and the connection overlay
// that items of types 69 and 71 take from item 3260's sheet.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "world/Tile.h"
#include "world/TileDraw.h"
#include "world/TileGadgets.h"
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

namespace {

constexpr uint16_t kDie = 5398;
// Dice that always show one outcome: 5470 shows 0, 5472 shows 1, up to 5478 showing 4.
constexpr uint16_t kFirstFixedDie = 5470;
constexpr uint16_t kLastFixedDie = 5478;
constexpr int32_t kDieOutcomes = 5;
constexpr uint16_t kNearGlowItem = 10202;
constexpr float kNearGlowRangeTiles = 5.0f;
constexpr uint16_t kNeighbourOverlayItem = 3260;
// The tile flag whose neighbours the overlay connects.
constexpr uint16_t kNeighbourOverlayFlag = 0x2;

// Only even ids in the range count, so 5472 is a fixed die and 5471 is not.
bool IsFixedDie(uint16_t item) { return item >= kFirstFixedDie && item <= kLastFixedDie && item % 2 == 0; }

}  // namespace

// Returns true for every die, even when the record of item 5398 is missing and nothing was drawn,
// so DrawItemCase treats the tile as handled.
bool WorldRenderer::DrawRollTile(TileDraw& d)
{
    const uint16_t shown = d.shown;
    if (shown != kDie && !IsFixedDie(shown))
        return false;
    Tile& tile = *d.tile;
    // A state of -1 means no outcome has been rolled yet. RandomInt(5) gives 0 to 4.
    if (tile.ConsumeDueTimer() || tile.m_stateValue == -1)
        tile.m_stateValue = RandomInt(kDieOutcomes);
    // This comes after the roll so that a fixed die overwrites it: 5474 gives (5474 - 5470) / 2 =
    // 2.
    if (IsFixedDie(shown))
        tile.m_stateValue = (shown - kFirstFixedDie) / 2;
    const ItemInfo* die = GetItemInfoManager()->GetItem(kDie);
    if (!die)
        return true;
    const CL_Vec2<float> centre = d.Centre();
    // All dice, fixed ones too, use the cells of item 5398: the body six columns right of its
    // first cell, the faces in the five between.
    d.sprite.DrawAt(die->textureX + 6, die->textureY, centre, kAlignCenter, kColorWhite, d.flip);
    // The face lies over the body only while the timer runs; outcome 4 takes column textureX + 5.
    if (d.Remaining() > 0)
        d.sprite.DrawAt(tile.m_stateValue + die->textureX + 1, die->textureY, centre, kAlignCenter, kColorWhite,
                        d.flip);
    return true;
}

void WorldRenderer::DrawNearAvatarGlow(TileDraw& d)
{
    if (d.item.id != kNearGlowItem || !d.tile)
        return;
    const CL_Vec2<float> centre = d.tile->GetCenterPos();
    if (!GetAvatarNearPoint(centre, kNearGlowRangeTiles))
        return;
    // The chance is one in 40 per draw, so the number of sparkles follows how often the tile is
    // drawn.
    if (RandomInt(40) < 1) {
        if (ParticleEmitter* emitter = m_pParticles->GetEmitter(StartEmitter(523, centre, 0))) {
            emitter->m_vars.m_furtherField1 = 0;
            emitter->m_vars.m_furtherField2 = 16.0f;
        }
    }
    const float k = d.GlowPulse();
    const uint32_t base = d.colorInput != 0 ? d.colorInput : kColorWhite;
    const int32_t columns = d.sprite.columns;
    // The pulse of 0 to 1 becomes the alpha in the colour's lowest byte, while the mask keeps the
    // other three channels of the base.
    d.sprite.DrawAt((d.cell + 1) % columns, d.cell / columns, d.position, kAlignTopLeft,
                    (base & 0xFFFFFF00u) | static_cast<uint32_t>(k * 255.0f), d.flip);
}

void WorldRenderer::DrawNeighbourOverlay(TileDraw& d)
{
    if ((d.item.type != 69 && d.item.type != 71) || !d.tile || !m_pSheets)
        return;
    const WorldTileMap* map = GetTileMap();
    SurfaceAnim* overlay = m_pSheets->GetItemSurface(kNeighbourOverlayItem, false);
    if (!map || !overlay || overlay->GetFramesX() <= 0)
        return;
    // The blob frame is laid out eight to a row, starting at the sheet's column 8: frame 13 is
    // column 13 of row 1.
    const int32_t m = map->GetFlagBlobFrame(d.tile->m_x, d.tile->m_y, kNeighbourOverlayFlag);
    overlay->BlitScaledAnim(d.position.x, d.position.y, (8 + m % 8) % overlay->GetFramesX(), m / 8, d.Zoom(),
                            kAlignTopLeft, d.color, 0.0f, {}, false, false, &g_globalBatcher);
}
