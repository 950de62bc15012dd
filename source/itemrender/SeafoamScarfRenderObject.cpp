/*
 * Draws a scarf behind the avatar, at rest or flapping. Update picks the cell from the avatar's
 * velocity and leaves it on the object, and RenderBehind adds place and colour. An avatar's Update
 * therefore has to come right before its drawing, or the cell of another wearer is shown.
 */
#include "itemrender/SeafoamScarfRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <array>

namespace {

constexpr int32_t kSeafoamScarf = 11166;

constexpr uint16_t kSeafoamLowSeat = 1604;

constexpr uint32_t kSeafoamFlapMs = 200;
constexpr ItemCell kSeafoamRestCell{11, 10};
constexpr std::array<ItemCell, 4> kSeafoamFlapCells{{{12, 10}, {13, 10}, {14, 10}, {15, 10}}};
constexpr uint32_t kSeafoamHiddenColor = 0x2DD96FFF;
constexpr uint32_t kSeafoamGreenColor = 0x00FF00FF;

// The scarf vanishes on the low seat, on a sleeping spot, with the device shirt, under a feet item
// that hides the body and in an override state.
bool SeafoamHidden(const AvatarRenderData& d)
{
    return (d.m_isSeated && d.m_anchorTileItem == kSeafoamLowSeat) || d.IsSleepingOnListedItem() ||
           d.GetClothes(false)[kSlotShirt] == kDeviceShirt || d.IsBodyHiddenByFeetItem(false) ||
           d.HasOverrideStateFlag();
}

}  // namespace

SeafoamScarfRenderObject::SeafoamScarfRenderObject() : GenericAvatarRenderObject(kSlotChest, kSeafoamScarf) {}

void SeafoamScarfRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pScarfSurface)
        m_pScarfSurface = LoadItemSheet("game/particles8.hxtex");
    // Replaces the list instead of adding to it, so running Init again does not lengthen the flap
    // cycle.
    m_flapCells.assign(kSeafoamFlapCells.begin(), kSeafoamFlapCells.end());
}

void SeafoamScarfRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> v = d->m_velocity;
    ItemCell cell = kSeafoamRestCell;
    // Any movement, falling included, starts the flapping. Each cell lasts 200 ms: tick 1000 gives
    // 5 % 4 = 1, the cell {13, 10}. The test for an empty list keeps the remainder from dividing
    // by zero and leaves the rest cell.
    if ((v.x != 0.0f || v.y != 0.0f) && !m_flapCells.empty())
        cell = m_flapCells[(ItemClock::SystemTick() / kSeafoamFlapMs) % m_flapCells.size()];
    m_cellX = cell.x;
    m_cellY = cell.y;
}

void SeafoamScarfRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || SeafoamHidden(*d))
        return;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const bool left = d->m_facingLeft != 0;
    // The scarf sits on the side away from the facing: at x 100 and scale 1 it is drawn at 115
    // facing left and at 85 facing right.
    CL_Vec2<float> at{x + (left ? 15.0f : -15.0f) * sx, y + 8.0f * sy};
    // A seated avatar takes the place of its chest layer instead, and x and y are ignored. The two
    // side offsets, 18 and -10, are not mirror images of each other.
    if (d->m_isSeated) {
        const CL_Vec2<float> chest = d->m_layerDrawPos[kSlotChest];
        at = {chest.x + (left ? 18.0f * sx : -10.0f * sx), chest.y - 21.0f};
    }
    uint32_t color = tint;
    // Other passes keep the tint they were given. Here the first match wins: the plain form beats
    // the avatar's override colour, which beats the green of body forms from 2 up, and white is
    // left for the rest.
    if (ItemColor::PassShowsEffects(tint)) {
        if (IsPlainForm(*d))
            color = kSeafoamHiddenColor;
        else if (d->m_colorOverrideActive != 0)
            color = d->m_colorOverride;
        else if (m_pAvatarRenderer->m_bodyForm >= 2)
            color = kSeafoamGreenColor;
        else
            color = ItemColor::kWhite;
    }
    DrawItemCell(*this, m_pScarfSurface, {m_cellX, m_cellY}, at,
                 {.size = m_scale, .alignment = 1, .color = color, .mirror = left});
}
