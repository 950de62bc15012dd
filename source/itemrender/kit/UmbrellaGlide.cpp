/*
 * Works out the umbrella's tip from the front arm's angle and runs the boost effect there.
 * UpdateUmbrellaTip is the per-frame path: it first checks that effects may run, then computes the
 * tip, starts the boost if needed and moves the effect position along.
 */
#include "itemrender/kit/UmbrellaGlide.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <cmath>

namespace {

constexpr float kUmbrellaTipTurn = 3.14159f / 180.0f;
constexpr float kUmbrellaEffectTipLift = 15.0f;

bool UmbrellaEffectsRun(const AvatarRenderData& d)
{
    return !IsItemHidden(d, kHidePlainForm | kHideDying | kHideSleeping | kHideInWater) && !d.m_onGround;
}

}  // namespace

CL_Vec2<float> UmbrellaTipReach(const AvatarRenderData& d, CL_Vec2<float> scale, float lift)
{
    const float f = d.m_facingLeft ? 1.0f : 0.0f;
    // Facing left mirrors the arm angle before the quarter turn. An angle of 0 gives 90 degrees,
    // so the tip lies 8 pixels down, and a lift of 14 brings it to 6 above the pivot at scale 1.
    float b = (1.0f - 2.0f * f) * d.m_frontArmAngle + 90.0f;
    if (b < 0.0f)
        b += 360.0f;
    else if (b >= 360.0f)
        b -= 360.0f;
    b *= kUmbrellaTipTurn;
    return {std::cos(b) * 8.0f * scale.x, std::sin(b) * 8.0f * scale.y - lift * scale.y};
}

CL_Vec2<float> UmbrellaTip(const AvatarRenderData& d, float lift)
{
    return d.m_armPivot + UmbrellaTipReach(d, d.m_scale, lift);
}

bool IsGlidingDown(const AvatarRenderData& d)
{
    return d.m_pNetAvatar && d.m_pNetAvatar->m_bSlowFall && d.m_velocity.y > 0.0f;
}

bool UpdateUmbrellaTip(AvatarRenderObject& object, AvatarRenderData& d, int32_t boostEffect, CL_Vec2<float>& tip)
{
    ParticleEmitter& emitter = object.GetParticles();
    // On this path `tip` is left unwritten, so callers may read it only after a true result.
    if (!UmbrellaEffectsRun(d)) {
        if (emitter.m_bActive)
            StopEmitter(emitter);
        StopTrackedEmitter(d.m_dJumpUmbrellaId);
        return false;
    }
    tip = UmbrellaTip(d, kUmbrellaEffectTipLift);
    const bool boosting = d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump;
    // The boost is set up only if it is not already running; otherwise a jump flag that stays set
    // would restart it on every update.
    if (boosting && !IsRunningEffect(emitter, boostEffect))
        emitter.Setup(boostEffect, tip, 0.0f, false);
    object.m_effectPos = tip;
    return true;
}

uint32_t UmbrellaColor(const GenericAvatarRenderObject& object, uint32_t tint)
{
    return tint != 0 ? tint : object.m_color;
}

bool HidesUmbrella(const GenericAvatarRenderObject& object, const AvatarRenderData& d)
{
    return (object.m_flags & kGenericHiddenWhilePunching) && d.m_animState == kAnimPunch;
}
