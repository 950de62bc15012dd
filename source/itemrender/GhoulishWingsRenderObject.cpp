/*
 * Draws a pair of flapping wings behind the avatar and keeps their particle effects going.
 * UpdateEffects runs two tracked emitters and the object's own back emitter, and starts a burst
 * when a double jump begins. The tracked handles and the double jump flag live in a State kept per
 * avatar and item, reached through GetState. Whenever the item is hidden, UpdateEffects goes
 * through OnUnequip, which OnEquipped also uses to begin from stopped emitters.
 */
#include "itemrender/GhoulishWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Alignment.h"

#include <iterator>

namespace {

constexpr int32_t kGhoulishItem = 10188;
// Cells are column and row, read along the first row of four and then the second. Eight cells of
// 150 ms make one flap of 1200 ms.
constexpr ItemCell kGhoulishFlap[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr uint32_t kGhoulishFlapMs = 150;
constexpr float kGhoulishSpan = 40.0f;
constexpr float kGhoulishLift = 14.0f;
constexpr int32_t kGhoulishEffectA = 503;
constexpr int32_t kGhoulishEffectB = 504;
constexpr int32_t kGhoulishBackEffect = 505;
constexpr int32_t kGhoulishDoubleJumpEffect = 506;
constexpr int32_t kGhoulishDoubleJumpAirJumps = 2;

}  // namespace

GhoulishWingsRenderObject::GhoulishWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kGhoulishItem)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
}

// The avatar must not be null. The state is created on first request, so OnUnequip may run before
// any effects update has happened.
std::shared_ptr<GhoulishWingsRenderObject::State> GhoulishWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void GhoulishWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const ItemCell cell = kGhoulishFlap[CycleIndex(ItemClock::GameTick(), kGhoulishFlapMs, std::size(kGhoulishFlap))];
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    const float rotation = GetTransformRotationDegrees(m_transform);
    // The wings sit 40 to either side of x and 14 above y, times the scale. One cell serves both,
    // with the second mirrored, and the facing direction plays no part.
    DrawItemCell(*this, m_pSurface, cell, {x - kGhoulishSpan * s.x, y - kGhoulishLift * s.y},
                 {.size = s, .alignment = kAlignCenter, .color = clothes, .rotation = rotation});
    DrawItemCell(*this, m_pSurface, cell, {x + kGhoulishSpan * s.x, y - kGhoulishLift * s.y},
                 {.size = d->m_scale, .alignment = kAlignCenter, .color = clothes, .rotation = rotation, .mirror = true});
}

void GhoulishWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (!ItemParticles())
        return;
    // The pointers to members let one loop body serve both handles. Position and scale are written
    // again on each update so that running emitters follow the avatar.
    for (auto [slot, effect] : {std::pair{&State::m_slotA, kGhoulishEffectA}, std::pair{&State::m_slotB, kGhoulishEffectB}}) {
        if (ParticleEmitter* emitter = KeepTrackedEmitter(state.*slot, effect, EmitterOwnerFor(*d), at, 0.0f)) {
            emitter->m_vars.m_pos = at;
            emitter->m_vars.m_scale = d->m_scale;
        }
    }
    // The back emitter pauses while the avatar stands still, so it is recognised by its effect alone.
    ParticleEmitter& back = GetParticles();
    if (back.m_vars.m_effectType == kGhoulishBackEffect) {
        back.m_vars.m_pos = at;
        back.m_vars.m_scale = d->m_scale;
        back.m_bActive = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    } else {
        // This runs only while the emitter holds some other effect. Scale and the pause on
        // standing still are applied from the next update on, through the branch above.
        back.Setup(kGhoulishBackEffect, at, 0.0f, false);
    }
    const bool doubleJumped = d->m_pNetAvatar && d->m_pNetAvatar->m_airJumps >= kGhoulishDoubleJumpAirJumps;
    // The burst fires on the change only: reaching 2 air jumps starts it, a third adds nothing,
    // and a count below 2 arms it again. The flag must therefore be stored after this test.
    if (doubleJumped && !state.m_doubleJumpSeen) {
        if (ParticleEmitter* burst = StartBurst(EmitterOwnerFor(*d), kGhoulishDoubleJumpEffect, at, 0.0f)) {
            burst->m_vars.m_pos = at;
            burst->m_vars.m_scale = d->m_scale;
        }
    }
    state.m_doubleJumpSeen = doubleJumped;
}

void GhoulishWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    State& state = *GetState(d);
    StopTrackedEmitter(state.m_slotA);
    StopTrackedEmitter(state.m_slotB);
    ParticleEmitter& back = GetParticles();
    // The object's own emitter is stopped only if it carries the back effect, so another effect in
    // it is left running.
    if (back.m_vars.m_effectType == kGhoulishBackEffect)
        StopEmitter(back);
}

void GhoulishWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
