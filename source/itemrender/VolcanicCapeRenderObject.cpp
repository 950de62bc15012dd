/*
 * Animates a cape in two layers and switches its emitters between standing and moving. Update
 * picks a frame list from the avatar's animation state and steps the glow; RenderBackBehind then
 * draws the chosen frame, and RenderBackFront a fixed cell with the glow over it. UpdateEffects
 * works apart from the drawing: it runs the object's own emitter at rest and two tracked ones,
 * whose handles lie in the avatar, in motion. OnUnequip is the common stop for all three, used on
 * equipping, when the item is hidden and on one kind of seat.
 */
#include "itemrender/VolcanicCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

bool VolcanicOwnerJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

constexpr int32_t kVolcanicCapeItem = 10806;
// These lists have static storage, so m_currentFrames can keep a span over them between updates.
constexpr ItemCell kVolcanicCapeIdleFrames[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}};
constexpr ItemCell kVolcanicCapeWalkFrames[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {0, 5}, {1, 5}};
constexpr ItemCell kVolcanicCapeRiseFrames[] = {{2, 5}, {3, 5}};
constexpr ItemCell kVolcanicCapeFallFrames[] = {{4, 5}, {5, 5}};
constexpr uint32_t kVolcanicCapeFramePeriodMs = 200;
constexpr ItemCell kVolcanicCapeFrontCell{18, 0};
constexpr ItemCell kVolcanicCapeGlowCell{19, 0};
constexpr float kVolcanicCapeGlowCycleSeconds = 3.0f;
constexpr int32_t kVolcanicCapeStandEffect = 734;
constexpr int32_t kVolcanicCapeTrailEffectB = 735;
constexpr int32_t kVolcanicCapeJumpEffect = 736;
constexpr int32_t kVolcanicCapeTrailEffectA = 737;
constexpr uint16_t kVolcanicCapeStopFurniture = 1604;
constexpr float kVolcanicCapeSeatSide = 4.0f;
constexpr HideTerms kVolcanicCapeHideTest = kHidePlainForm | kHideOverrideState | kHideDeviceShirt | kHideSleepingOnBed;

}  // namespace

VolcanicCapeRenderObject::VolcanicCapeRenderObject() : GenericAvatarRenderObject(kSlotBack, kVolcanicCapeItem) {}

// Without item info or a texture name there is no cape sheet. The frame list is cleared with a new
// sheet, so the back layer draws nothing until Update chooses a list.
void VolcanicCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo || m_pItemInfo->textureFile.empty())
        return;
    m_pCapeSurface = LoadItemTextureSheet(m_pItemInfo, 32, 32);
    if (m_pCapeSurface)
        m_currentFrames = {};
}

void VolcanicCapeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    UpdateGlow();
    switch (d->m_animState) {
    case kAnimStand:
        m_currentFrames = kVolcanicCapeIdleFrames;
        break;
    case kAnimWalk:
        m_currentFrames = kVolcanicCapeWalkFrames;
        break;
    case kAnimAir:
        // Negative y velocity means upwards, so it selects the rising frames; zero counts as
        // falling.
        m_currentFrames = d->m_velocity.y < 0.0f ? std::span<const ItemCell>(kVolcanicCapeRiseFrames) : kVolcanicCapeFallFrames;
        break;
    // Other states keep the list chosen before, so the cape goes on cycling through it.
    default:
        break;
    }
    // An empty list would hand CycleIndex a length of 0.
    if (!m_currentFrames.empty())
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kVolcanicCapeFramePeriodMs, m_currentFrames.size()));
}

void VolcanicCapeRenderObject::UpdateGlow()
{
    // The clock is a field of the avatar, so avatars keep separate phases, while m_glowAlpha holds
    // just the result for the one updated last.
    float& x = m_pAvatarRenderData->m_harvestShawlValue3;
    x += ItemClock::DeltaSeconds();
    if (x > kVolcanicCapeGlowCycleSeconds)
        x = 0.0f;
    // At 0.25 s the alpha is 0.25, at 1.5 s it is 1, and at 2.75 s it is 1 - 0.75 = 0.25.
    m_glowAlpha = x < 1.0f ? x : x <= 2.0f ? 1.0f : 1.0f - std::min(1.0f, x - 2.0f);
}

void VolcanicCapeRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    // The sign is tested before the cast because a negative frame would become a huge index.
    const ItemCell* cell = m_frame >= 0 ? CellAt(m_currentFrames, static_cast<size_t>(m_frame)) : nullptr;
    if (!cell)
        return;
    DrawItemCell(*this, m_pCapeSurface, *cell, {x, y}, {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void VolcanicCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    DrawItemCell(*this, m_pSurface, kVolcanicCapeFrontCell, {x, y}, {.size = m_scale, .color = clothes, .mirror = facingLeft});
    // The front cell is drawn in any pass, the glow only in those that show effects.
    if (!ItemColor::PassShowsEffects(clothes))
        return;
    DrawItemCell(*this, m_pSurface, kVolcanicCapeGlowCell, {x, y},
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(clothes, m_glowAlpha), .mirror = facingLeft});
}

void VolcanicCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Tested on every call, so hiding the item stops its emitters and showing it again lets the
    // code below restart them.
    if (IsItemHidden(*d, kVolcanicCapeHideTest)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& e = GetParticles();
    ParticleEmitter* a = TrackedEmitter(d->m_volcanicCapeId, kVolcanicCapeTrailEffectA);
    ParticleEmitter* b = TrackedEmitter(d->m_volcanicCapeValue, kVolcanicCapeTrailEffectB);
    e.m_vars.m_scale = d->m_scale;
    const CL_Vec2<float> p = d->m_renderOffset + d->m_pos;
    // A seat moves the standing emitter 4 pixels along the facing sign and takes its height from
    // the furniture. Furniture 1604 stops everything instead.
    if (d->m_isSeated && d->m_pNetAvatar) {
        if (const Tile* tile = GetTileUnderAvatar(*d->m_pNetAvatar)) {
            const uint16_t seat = tile->GetVisibleForeground();
            if (seat == kVolcanicCapeStopFurniture) {
                OnUnequip(d);
                return;
            }
            e.m_vars.m_offset = {d->GetFacingSign() * kVolcanicCapeSeatSide, d->GetSeatOffset(seat).y};
        }
    }
    // Set up only when inactive, since doing so on every call would keep restarting it.
    if (!e.m_bActive)
        e.Setup(kVolcanicCapeStandEffect, p, 0.0f, false);
    // Only a velocity of exactly zero counts as standing. This branch returns, so the jump burst
    // at the end needs a moving avatar.
    if (d->m_velocity.Length() <= 0.0f) {
        // The moving emitters burst out what they have left, then stop.
        for (ParticleEmitter* trail : {a, b}) {
            if (trail)
                trail->m_vars.m_bCountBursts = true;
        }
        return;
    }
    StopEmitter(e);
    const float facing = d->m_facingLeft ? 1.0f : 0.0f;
    // The handles are held by reference, so a change KeepTrackedEmitter makes to one reaches the
    // avatar's own field.
    const struct {
        int32_t effect;
        EmitterHandle& handle;
    } trails[] = {{kVolcanicCapeTrailEffectA, d->m_volcanicCapeId}, {kVolcanicCapeTrailEffectB, d->m_volcanicCapeValue}};
    for (const auto& trail : trails) {
        ParticleEmitter* emitter = KeepTrackedEmitter(trail.handle, trail.effect, EmitterOwnerFor(*d), p, facing);
        if (!emitter)
            continue;
        // A tracked emitter can exist yet have stopped after a stand, so it is set up anew before
        // its values are written.
        if (!emitter->m_bActive)
            emitter->Setup(trail.effect, p, facing, false);
        emitter->m_vars.m_value = facing;
        emitter->m_vars.m_pos = p;
        // Undoes the flag set while standing; left on, the trail would run out in the middle of a
        // move.
        emitter->m_vars.m_bCountBursts = false;
    }
    if (VolcanicOwnerJumped(*d))
        StartBurst(EmitterOwnerFor(*d), kVolcanicCapeJumpEffect, p, 0.0f);
}

void VolcanicCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_volcanicCapeId);
    StopTrackedEmitter(d->m_volcanicCapeValue);
}

// Null may be passed straight on, as OnUnequip checks for it.
void VolcanicCapeRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }
