/*
 * Runs two emitters for the worn shoes while the avatar moves along the ground. UpdateEffects
 * decides on each call whether they run, and OnUnequip stops both. Their handles are kept in the
 * avatar's state, so both methods find the same emitters.
 */
#include "itemrender/RadicalRiderRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kRadicalRiderItem = 10878;
constexpr int32_t kRadicalRearEffect = 742;
constexpr int32_t kRadicalFrontEffect = 743;

}  // namespace

RadicalRiderRenderObject::RadicalRiderRenderObject() : GenericAvatarRenderObject(kSlotFeet, kRadicalRiderItem)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<RadicalRiderData> RadicalRiderRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<RadicalRiderData>(m_itemId);
}

void RadicalRiderRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // Emitters already running are stopped when a disguise goes on, not just left without updates.
    if (d->m_isDisguised) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<RadicalRiderData> state = GetState(d);
    // A speed of 0.1 or less counts as standing, so a slow drift runs neither emitter.
    const bool riding = std::abs(d->m_velocity.x) > 0.1f && d->m_onGround;
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kRadicalRearEffect, state->m_rearEmitter, riding, {});
    // Shifted 16 pixels to the right when facing left and 16 to the left when facing right.
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kRadicalFrontEffect, state->m_frontEmitter, riding,
                        {(d->m_facingLeft ? 1.0f : -1.0f) * 16.0f, 0.0f});
}

void RadicalRiderRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<RadicalRiderData> state = GetState(d);
    // Only while each slot still runs its effect: another owner may have taken it.
    StopTrackedEmitter(state->m_rearEmitter);
    StopTrackedEmitter(state->m_frontEmitter);
}

void RadicalRiderRenderObject::OnEquipped(AvatarRenderData* d)
{
    // Clears whatever the state still tracks, so UpdateEffects begins with no emitter running.
    if (d)
        OnUnequip(d);
}

bool RadicalRiderRenderObject::ReplacesDefaultLayer(int32_t) { return false; }
