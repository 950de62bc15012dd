/*
 * Keeps four emitters at the wearer's hands, two effects on each hand, and moves them with the
 * arms. UpdateEffects derives both hand points from the body anchor, the shoulders and the arm
 * angles, then passes each point with its handle to UpdateHandEmitter. The handles live in the
 * avatar's render data, so this object holds no emitter state of its own. A hidden avatar takes
 * the same path as an unequip, which stops all four.
 */
#include "itemrender/LoveChargedHandsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr float kHandsDegreesToRadians = 3.14159265f / 180.0f;

constexpr int32_t kLoveItem = 10652;
constexpr int32_t kLoveSparkEffect = 628;
constexpr int32_t kLoveHeartEffect = 629;
constexpr CL_Vec2<float> kLoveHandOffset{0.0f, 3.0f};
constexpr float kLoveHandReach = 6.0f;
constexpr HideTerms kLoveHidden = kCommonHideTest;

// Screen y grows downward, so 0 degrees points right and 90 points down. Callers pass the mirrored
// arm angle plus 90: an arm at 0 gives a hand 6 pixels below the shoulder, and one at -90 gives 6
// pixels to the right, or to the left when the avatar faces left.
CL_Vec2<float> LoveHandOnArm(CL_Vec2<float> from, float degrees, float reach)
{
    const float a = WrapDegrees(degrees) * kHandsDegreesToRadians;
    return {from.x + std::cos(a) * reach, from.y + std::sin(a) * reach};
}

}  // namespace

LoveChargedHandsRenderObject::LoveChargedHandsRenderObject() : GenericAvatarRenderObject(kSlotHand, kLoveItem) {}

ParticleEmitter* LoveChargedHandsRenderObject::UpdateHandEmitter(int32_t effectType, EmitterHandle& handle, bool on,
                                                                 CL_Vec2<float> pos, CL_Vec2<float> offset)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return nullptr;
    ParticleEmitter* emitter =
        UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), effectType, handle, on, d->m_renderOffset + offset);
    // The position is written on each call, which is what makes a running emitter follow the hand.
    if (emitter) {
        emitter->m_vars.m_pos = pos;
        emitter->m_vars.m_targetPos = pos;
    }
    return emitter;
}

void LoveChargedHandsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    // UpdateHandEmitter reads the avatar from this member, so it must be set before the loop
    // below.
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kLoveHidden)) {
        OnUnequip(d);
        return;
    }
    CL_Vec2<float> q = d->m_handAnchor;
    // Above a sideways speed of 0.1 only x is taken from the avatar's position; y stays with the
    // hand anchor. A seat then replaces both.
    if (std::fabs(d->m_velocity.x) > 0.1f)
        q.x = d->m_pos.x;
    if (d->m_isSeated)
        q = GetSeatedAnchor();
    const bool facingLeft = d->m_facingLeft != 0;
    const float f = facingLeft ? -1.0f : 1.0f;
    const float facing = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> frontShoulder = ComputeBodyAnchor(q.x, q.y, d->m_scale, facingLeft);
    // The facing term flips the side: at scale 1 the back shoulder is 8 pixels right of the anchor
    // when facing right, and 8 - 16 = -8 when facing left.
    const CL_Vec2<float> backShoulder{q.x + 8.0f * m_scale.x - 16.0f * m_scale.x * facing, q.y - 14.0f * m_scale.y};
    const CL_Vec2<float> front = LoveHandOnArm(frontShoulder, f * d->m_frontArmAngle + 90.0f, kLoveHandReach);
    const CL_Vec2<float> back = LoveHandOnArm(backShoulder, f * d->m_backArmAngle + 90.0f, kLoveHandReach);
    struct HandEmitter {
        int32_t effect;
        // A reference, so the helper works on the avatar's own field and not on a copy that would
        // be lost after the loop.
        EmitterHandle& handle;
        CL_Vec2<float> at;
    };
    const HandEmitter hands[] = {
        {kLoveSparkEffect, d->m_loveChargedHandsId1, front},
        {kLoveSparkEffect, d->m_loveChargedHandsValue1, back},
        {kLoveHeartEffect, d->m_loveChargedHandsId2, front},
        {kLoveHeartEffect, d->m_loveChargedHandsValue2, back},
    };
    for (const HandEmitter& hand : hands)
        UpdateHandEmitter(hand.effect, hand.handle, true, hand.at, kLoveHandOffset);
}

// UpdateEffects calls this on each pass while the avatar is hidden, so it can run again on handles
// that are already stopped.
void LoveChargedHandsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    for (EmitterHandle* hand : {&d->m_loveChargedHandsId1, &d->m_loveChargedHandsValue1, &d->m_loveChargedHandsId2,
                                &d->m_loveChargedHandsValue2})
        StopTrackedEmitter(*hand);
}
