/*
 * Runs a single particle effect beside the feet while the avatar stands on the ground without
 * horizontal movement. UpdateEffects decides on each call whether to leave the emitter alone, set
 * it up again or stop it through OnUnequip. No drawing is overridden here.
 */
#include "itemrender/MexicanPointyBootsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/TwoRowFeet.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kBootsEffect = 347;

}  // namespace

MexicanPointyBootsRenderObject::MexicanPointyBootsRenderObject()
    : GenericAvatarRenderObject(kSlotFeet, kUnlayeredItemId)
{
    m_effectType = kBootsEffect;
}

void MexicanPointyBootsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                   bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const bool standing =
        d->m_animState != kAnimAir && d->m_onGround && d->m_velocity.x == 0.0f && !IsPlainForm(*d);
    if (!standing) {
        if (IsOwnEmitterRunning())
            OnUnequip(d);
        return;
    }
    // Kept while it runs, set up again when the avatar has turned since the last frame.
    if (IsOwnEmitterRunning() && d->m_facingLeft == d->m_prevFacingLeft)
        return;
    // At x 100 with no render offset the effect starts at 132 facing right and at 68 facing left.
    // A seated avatar gets it 10 above its position instead of 16. The point is fixed at Setup,
    // which is why a turn needs a new one.
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? -32.0f : 32.0f),
                            d->m_pos.y + d->m_renderOffset.y + (d->m_isSeated ? -10.0f : -16.0f)};
    GetParticles().Setup(kBootsEffect, at, d->m_facingLeft ? 180.0f : 10.0f, false);
}

void MexicanPointyBootsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsOwnEmitterRunning())
        StopEmitter(GetParticles());
}
