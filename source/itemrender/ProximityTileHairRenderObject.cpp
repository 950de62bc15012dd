/*
 * Draws a hair that looks normal until a trigger applies, then flickers through other cells of its
 * sheet. RenderHair checks the trigger anew on each draw, through IsTriggered and the punch test,
 * and hands the untriggered case to the default hair. No trigger state is kept between draws, so
 * the flicker ends with the first draw after the cause is gone.
 */
#include "itemrender/ProximityTileHairRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/util/ColorUtils.h"

#include <iterator>

namespace {

constexpr int32_t kProximityFlickerCells = 3;
constexpr float kProximityHairRise = 16.0f;
// Punching with this hand item flickers the hair anywhere.
constexpr uint16_t kProximityStaffHand = 9410;

// The draw colour with the avatar's hair colour.
uint32_t HairColor(const AvatarRenderData& d, uint32_t color)
{
    // A hair colour of 0 means none is set and leaves the draw colour as it is.
    return d.m_hairColor != 0 ? CombineColors(color, d.m_hairColor, 1.0f) : color;
}

}  // namespace

// The radius stands between the two tile ids, and all the parameters are plain integers, so
// arguments in the wrong order would still compile.
ProximityTileHairRenderObject::ProximityTileHairRenderObject(int32_t itemId, int32_t triggerTile1, int32_t triggerRadius,
                                                             int32_t triggerTile2)
    : DefaultHairRenderObject(kSlotHair, itemId), m_triggerTile1(triggerTile1),
      m_triggerTile2(triggerTile2), m_triggerRadius(triggerRadius)
{
}

bool ProximityTileHairRenderObject::IsTriggered(const AvatarRenderData& d) const
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    // Without a net avatar the tile is looked up from the avatar's pixel position, which needs the
    // map.
    const Tile* under = d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : map ? map->GetTileAtPixel(d.m_pos) : nullptr;
    if (!under || !map)
        return false;
    // The square includes the avatar's own tile: a radius of 2 checks 5 x 5 = 25 tiles, a radius
    // of 0 just that one. Tiles that come back null are passed over.
    for (int32_t i = -m_triggerRadius; i <= m_triggerRadius; ++i) {
        for (int32_t j = -m_triggerRadius; j <= m_triggerRadius; ++j) {
            const Tile* tile = map->GetTile(under->m_x + i, under->m_y + j);
            if (tile && (tile->GetVisibleForeground() == m_triggerTile1 || tile->GetVisibleForeground() == m_triggerTile2))
                return true;
        }
    }
    return false;
}

void ProximityTileHairRenderObject::RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_pSurface)
        Init();
    const bool staffPunch = d->m_animState == kAnimPunch && d->GetClothes(true)[kSlotHand] == kProximityStaffHand;
    if (!IsTriggered(*d) && !staffPunch) {
        DefaultHairRenderObject::RenderHair(x, y, item, clothes, facingLeft);
        return;
    }
    if (!m_pItemInfo || !m_pAvatarRenderer)
        return;
    // The hair colour goes in first and the override is applied last, on top of the green form's
    // result.
    const uint32_t color = ItemColor::Override(*d, ItemColor::GreenForm(*m_pAvatarRenderer, HairColor(*d, clothes)));
    const int32_t f = static_cast<int32_t>(ItemClock::Now() % kProximityFlickerCells);
    m_frame = f;
    const CL_Vec2<float> s = m_scale;
    // The flicker cells start one to the right of the item's own: with textureX 4 they are 5, 6
    // and 7. Half of the head bob is added, so a bob of 4 moves the hair by 2 at scale 1.
    DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX + 1 + f, m_pItemInfo->textureY},
                 {x + 0.5f * d->m_headBob.x * s.x, y - kProximityHairRise * s.y + 0.5f * d->m_headBob.y * s.y},
                 {.size = s, .alignment = 2, .color = color, .mirror = facingLeft});
}
