/*
 * Keeps one trail emitter running beside the feet while the avatar is on the ground. UpdateEffects
 * starts it, stops it through OnUnequip in the air or in plain form, and restarts it on a turn.
 */
#include "itemrender/SlitheringSlippersRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kSlippers = 9420;
constexpr int32_t kSlipperTrail = 336;
constexpr float kSlipperTrailSide = 24.0f;
// The pants that lift the trail to the feet they raise, unless a feet item is ridden.
constexpr uint16_t kSlipperRaisingPants = 6294;
constexpr float kSlipperRaisedFeet = 1.5f;

}  // namespace

SlitheringSlippersRenderObject::SlitheringSlippersRenderObject() : AvatarRenderObject(kSlotFeet, kSlippers)
{
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
}

void SlitheringSlippersRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                   bool tick50)
{
    AvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    m_effectType = kSlipperTrail;
    if (!d)
        return;
    if (d->m_animState == kAnimAir || !d->m_onGround || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    // The last facing is kept in the avatar data and is updated here only when a turn has been
    // handled.
    const bool turned = d->m_facingLeft != d->m_prevFacingLeft;
    if (turned) {
        OnUnequip(d);
        d->m_prevFacingLeft = d->m_facingLeft;
    }
    ParticleEmitter& trail = GetParticles();
    const bool left = d->m_facingLeft != 0;
    // Side and angle are fixed at Setup, so a turn needs a new one. Facing left at x 100 with no
    // render offset starts the trail at 76 with angle 180; facing right starts it at 124 with
    // angle 10.
    if (!IsOwnEmitterRunning() || turned) {
        const CL_Vec2<float> at{d->m_renderOffset.x + d->m_pos.x + (left ? -kSlipperTrailSide : kSlipperTrailSide),
                                d->m_renderOffset.y + d->m_pos.y};
        trail.Setup(kSlipperTrail, at, left ? 180.0f : 10.0f, false);
    }
    // At a vertical scale of 2 the offset is 3.
    if (d->GetClothes(false)[kSlotPants] == kSlipperRaisingPants && !d->IsRidingFeetItem())
        trail.m_vars.m_offset.y = kSlipperRaisedFeet * d->m_scale.y;
}

void SlitheringSlippersRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsOwnEmitterRunning())
        StopEmitter(GetParticles());
}
