/*
 * Runs two confetti emitters while the item jump flag is set and stops them otherwise. Their
 * handles live in a per-avatar state rather than in this object, so each avatar record has its own
 * pair. UpdateEffects goes through OnUnequip to stop them, so both paths release the same slots.
 */
#include "itemrender/ConfettiJumpPackRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

// The confetti emitter of `handle`: placed at the avatar with `offset` and the facing sign, started
// there for `owner` when the handle holds none.
void UpdateConfettiEmitter(const AvatarRenderData& d, EmitterOwner owner, EmitterHandle& handle, int32_t effect,
                           CL_Vec2<float> offset)
{
    const float side = d.m_facingLeft ? -1.0f : 1.0f;
    // Position, offset and facing are rewritten on each call, so a running emitter follows the
    // avatar and turns with it; a null result leaves nothing to place.
    if (ParticleEmitter* emitter = KeepTrackedEmitter(handle, effect, owner, d.m_pos, side)) {
        emitter->m_vars.m_pos = d.m_pos;
        emitter->m_vars.m_offset = offset;
        emitter->m_vars.m_value = side;
    }
}

}  // namespace

ConfettiJumpPackRenderObject::ConfettiJumpPackRenderObject() : GenericAvatarRenderObject(kSlotBack, 10534)
{
    m_pItemInfo = FindAvatarItem(m_itemId);
    if (m_pItemInfo)
        m_frames = {{m_pItemInfo->textureX, m_pItemInfo->textureY}};
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<ConfettiJumpPackRenderObject::State> ConfettiJumpPackRenderObject::GetEmitterSlots(
    AvatarRenderData* d) const
{
    // The state is filed under the item id and made on first request; d must not be null.
    return d->GetOrCreateState<State>(m_itemId);
}

void ConfettiJumpPackRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // This branch runs on each update without a boost, so stopping has to work on handles that
    // hold no emitter.
    if (d->m_isDisguised || !d->m_pNetAvatar || !d->m_pNetAvatar->m_bItemJump) {
        OnUnequip(d);
        return;
    }
    State& slots = *GetEmitterSlots(d);
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // With no render offset the centre is {0, -16}; the rear one is {-8, -16} facing right and {8,
    // -16} facing left.
    const CL_Vec2<float> offset = d->m_renderOffset - CL_Vec2<float>{0.0f, 16.0f};
    UpdateConfettiEmitter(*d, EmitterOwnerFor(*d), slots.m_slots[0], kRearEffect,
                          offset - CL_Vec2<float>{8.0f * side, 0.0f});
    UpdateConfettiEmitter(*d, EmitterOwnerFor(*d), slots.m_slots[1], kCentreEffect, offset);
}

void ConfettiJumpPackRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& slots = *GetEmitterSlots(d);
    StopTrackedEmitter(slots.m_slots[0]);
    StopTrackedEmitter(slots.m_slots[1]);
}
