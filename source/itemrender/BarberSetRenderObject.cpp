/*
 * Runs a particle emitter behind a moving avatar that wears all three pieces of a set.
 * UpdateEffects checks the conditions on each call, then either refreshes the emitter's position
 * or goes through OnUnequip to switch it off. The emitter handle sits in a per-avatar state, so
 * one render object can serve several avatars.
 */
#include "itemrender/BarberSetRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"
#include "engine/util/RandomUtils.h"

namespace {

// The barber set, by clothing slot.
struct BarberPiece {
    ClothingSlot slot;
    uint16_t item;
};
constexpr BarberPiece kBarberSet[] = {{kSlotHat, 11360}, {kSlotShirt, 11362}, {kSlotPants, 11364}};
constexpr float kBarberTrailBehind = 24.0f;

}  // namespace

BarberSetRenderObject::BarberSetRenderObject() : GenericAvatarRenderObject(kSlotShirt, 11362)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<BarberSetRenderObject::State> BarberSetRenderObject::GetState(AvatarRenderData* d) const
{
    // The record is dereferenced unchecked, so callers must test it for null first.
    return d->GetOrCreateState<State>(m_itemId);
}

void BarberSetRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || IsPlainForm(*d))
        return;
    const bool wholeSet = std::all_of(std::begin(kBarberSet), std::end(kBarberSet),
                                      [d](const BarberPiece& piece) { return d->m_clothes[piece.slot] == piece.item; });
    ParticleManager* particles = ItemParticles();
    // The dot product is the squared speed, so the limit of 0.01 stands for a speed of 0.1. An
    // avatar moving at 0.05 gives 0.0025 and counts as standing still.
    if (!particles || d->m_velocity.Dot(d->m_velocity) <= 0.01f || !wholeSet) {
        OnUnequip(d);
        return;
    }
    State& state = *GetState(d);
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    // The offset points away from the facing direction: +24 when facing left, -24 when facing
    // right. The height is drawn anew on each call, within 4 units either way before scaling.
    const CL_Vec2<float> offset{(d->m_facingLeft ? kBarberTrailBehind : -kBarberTrailBehind) * m_scale.x,
                                RandomRangeFloat(-4.0f, 4.0f) * m_scale.y};
    const CL_Vec2<float> scale = d->m_scale;
    particles->SetEmitterActive(state.m_handle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_handle, [at, offset, scale](ParticleEmitterVars& vars) {
        vars.m_scale = scale;
        vars.m_pos = at;
        vars.m_offset = offset;
    });
}

void BarberSetRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The record is stored even when it is null; only the emitter call needs both it and a
    // particle manager.
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_handle, false, {});
}
