/*
 * Draws a mount as a back and a front half with the rider's sitting legs between them, and runs a
 * trail while the avatar moves. The trail's effect type depends on the item id and also serves as
 * the mark by which UpdateEffects recognises its own emitter. Both stopping paths end in
 * OnUnequip, which leaves an inactive emitter alone.
 */
#include "itemrender/RidingWorldLockRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

struct WorldLockTrail {
    int32_t itemId;
    int32_t effectType;
};
// Pairs an item id with its trail: 8900 gives 263, while an id missing from the table gets
// kWorldLockOtherTrail.
constexpr WorldLockTrail kWorldLockTrails[] = {{8898, 262}, {8900, 263}, {8902, 261}};
constexpr int32_t kWorldLockOtherTrail = 264;
constexpr float kWorldLockDrop = -6.0f;
constexpr float kWorldLockSink = 20.0f;
constexpr float kWorldLockLegsDrop = 9.0f;
constexpr ItemCell kWorldLockLegsCell{1, 0};
constexpr float kWorldLockTrailDrop = 8.0f;

}  // namespace

RidingWorldLockRenderObject::RidingWorldLockRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_frameCount = 2;
    GenericAvatarRenderObject::Init();
}

int32_t RidingWorldLockRenderObject::TrailEffect() const
{
    const auto row = std::find_if(std::begin(kWorldLockTrails), std::end(kWorldLockTrails),
                                  [this](const WorldLockTrail& t) { return t.itemId == m_itemId; });
    return row != std::end(kWorldLockTrails) ? row->effectType : kWorldLockOtherTrail;
}

void RidingWorldLockRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes,
                                             bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pSurface)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> s = m_scale;
    // Only the sink grows with the scale: with no leg offset the lock sits at y + 14 for scale 1
    // and at y + 34 for scale 2.
    const CL_Vec2<float> at{x, y + legOffset + kWorldLockDrop + kWorldLockSink * s.y};
    const int32_t tx = m_pItemInfo->textureX;
    const int32_t ty = 2 * m_pItemInfo->textureY;
    const CellDraw how{.size = s, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, {tx, ty}, at, how);
    const bool hidden = d->m_pNetAvatar && d->m_pNetAvatar->m_bInvisible;
    // An invisible avatar still shows legs if it wears pants, but m_bInvisible on the net avatar
    // hides them in either case.
    const bool legsShown = !hidden && (!d->IsInvisible() || d->GetClothes(true)[kSlotPants] != 0);
    // The renderer supplies both the sitting sheet and the skin colour, so without one the legs
    // are skipped and the two halves are still drawn.
    if (legsShown && (d->GetWornObjectFlags() & kWornFlagNoLegs) == 0 && m_pAvatarRenderer) {
        DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerSit, kWorldLockLegsCell, {x, y + kWorldLockLegsDrop * s.y},
                     {.size = s, .alignment = 2, .color = m_pAvatarRenderer->m_skinColor, .mirror = facingLeft});
    }
    // The lock's front half covers the legs.
    DrawItemCell(*this, m_pSurface, {tx + 1, ty}, at, how);
}

void RidingWorldLockRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The slot is range-checked first because it indexes the clothes array. The item must really
    // be worn there, otherwise the trail is stopped below.
    const bool worn = m_clothingSlot >= 0 && static_cast<size_t>(m_clothingSlot) < kClothingSlots &&
                      d->GetClothes(true)[m_clothingSlot] == m_itemId;
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    ParticleEmitter& trail = GetParticles();
    if (worn && moving && !IsPlainForm(*d)) {
        // Setup runs only on an inactive emitter, so a trail in progress is not restarted on each
        // update. Its start point and its angle, 180 for left and 0 for right, are taken at that
        // moment.
        if (!trail.m_bActive) {
            const CL_Vec2<float> at = d->m_pos + d->m_renderOffset + CL_Vec2<float>{0.0f, kWorldLockTrailDrop * d->m_scale.y};
            trail.Setup(TrailEffect(), at, d->m_facingLeft ? 180.0f : 0.0f, false);
        }
    } else if (trail.m_vars.m_effectType == TrailEffect()) {
        // Reached when the avatar stands still, changes to its plain form or no longer wears the
        // item. The type test above leaves an emitter with a different effect running.
        OnUnequip(d);
    }
}

void RidingWorldLockRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (trail.m_bActive)
        StopEmitter(trail);
}
