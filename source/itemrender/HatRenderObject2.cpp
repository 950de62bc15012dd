/*
 * Draws a hat entirely in the behind pass and keeps a sparkle effect near it, with an occasional
 * extra burst. RenderBehind and UpdateEffects share the same side offset and the same seated or
 * sleeping anchor, so sprite and sparkle move together. Update stops the emitter through
 * OnEquipped whenever the hat is no longer the worn item on show.
 */
#include "itemrender/HatRenderObject2.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <optional>

namespace {

constexpr ItemDataSetup kEffectHatRecordSetup{.frames = true, .secondFrames = true, .flags = true, .period = true};
// The side of the avatar an effect hat's sprite and sparkle sit on: 4 pixels ahead of the facing.
float EffectHatSide(const AvatarRenderData& d) { return d.m_facingLeft ? 4.0f : -4.0f; }

// Where the sparkle hat sits while the avatar sits or sleeps; none otherwise.
std::optional<CL_Vec2<float>> EffectHatAnchor(const AvatarRenderData& d)
{
    // The seat is tested first, so it decides the anchor even if the avatar is also in the sleep
    // animation.
    if (SeatTile(d))
        return SeatAnchor(d, d.m_pos);
    if (d.m_animState == kAnimSleep)
        return ComputeGridAnchor(d.m_rect, {0.0f, 0.0f}, d.m_scale, d.m_facingLeft != 0);
    return std::nullopt;
}

constexpr int32_t kSparkleHatItem = 8486;
constexpr int32_t kSparkleEffect = 250;
constexpr int32_t kSparkleBurstEffect = 251;
constexpr int32_t kSparkleBurstChance = 9;
constexpr float kEffectHatDirection = -30.0f;

}  // namespace

HatRenderObject2::HatRenderObject2() : GenericAvatarRenderObject(kSlotHat, kSparkleHatItem)
{
    // Without an item manager the record stays as the base class left it.
    if (const ItemInfoManager* items = GetItemInfoManager())
        m_pItemInfo = items->GetItem(kSparkleHatItem);
    m_frameCount = 0;
}

void HatRenderObject2::Init()
{
    InitFromItemData(*this, kEffectHatRecordSetup);
    GenericAvatarRenderObject::Init();
}

void HatRenderObject2::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (d && !ShowsWornItem(*d, *this))
        OnEquipped(d);
}

void HatRenderObject2::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* cell = CurrentCell();
    if (!d || !m_pAvatarRenderer || d->IsBodyHiddenByFeetItem(true) || !cell)
        return;
    const float side = EffectHatSide(*d) * m_scale.x;
    const std::optional<CL_Vec2<float>> anchor = EffectHatAnchor(*d);
    // The sprite goes 36 pixels above a seat or sleep anchor but only 12 above the position handed
    // in. Facing left at scale 1, a given (100, 50) becomes (104, 38).
    const CL_Vec2<float> at = anchor ? CL_Vec2<float>{anchor->x + side, anchor->y - 36.0f * m_scale.y}
                                     : CL_Vec2<float>{x + side, y - 12.0f * m_scale.y};
    DrawItemCell(*this, m_pSurface, *cell, at,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::OrWhite(tint), .mirror = d->m_facingLeft != 0});
}

void HatRenderObject2::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    // These cases leave the emitter untouched, whereas a body hidden by a feet item stops it
    // below.
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || IsPlainForm(*d))
        return;
    if (d->IsBodyHiddenByFeetItem(true)) {
        OnUnequip(d);
        // OnUnequip stops the effect only under its helper's condition. This second call stops the
        // emitter regardless and so settles the cases the first one skips.
        OnEquipped(d);
        return;
    }
    const std::optional<CL_Vec2<float>> anchor = EffectHatAnchor(*d);
    CL_Vec2<float> at = anchor ? *anchor : d->m_pos + d->m_renderOffset;
    // Uses the avatar's scale, not the object's m_scale as the sprite does.
    at = {at.x + EffectHatSide(*d) * d->m_scale.x, at.y - 40.0f * d->m_scale.y};
    KeepSlotEffect(*this, kSparkleEffect, at, kEffectHatDirection);
    // Rolled on each call that gets this far, so the burst rate depends on how often UpdateEffects
    // runs.
    if (RandomInt(kSparkleBurstChance) == 0)
        StartBurst(EmitterOwnerFor(*d), kSparkleBurstEffect, at, 0.0f);
}

void HatRenderObject2::OnUnequip(AvatarRenderData* d) { StopSlotEffectUnlessWornShown(*this, d); }

void HatRenderObject2::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
