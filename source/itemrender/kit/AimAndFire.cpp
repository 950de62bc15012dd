/*
 * Turns the avatar's target position into weapon angles, arm angles and bolt paths.
 * UpdateHeldWeaponTurn stores the turn in m_handItemRotation and FireHeldWeapon gives that stored
 * value to the bolt, so the turn has to be updated first or the bolt carries an older angle. Both
 * firing and arm aiming count time in a timer that the caller owns and must keep between frames.
 */
#include "itemrender/kit/AimAndFire.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAimShoulderLift = 16.0f;
constexpr float kArmReturnPerSecond = 450.0f;

float FacingSign(const AvatarRenderData& d) { return d.m_facingLeft ? -1.0f : 1.0f; }

}  // namespace

CL_Vec2<float> AimShoulder(const AvatarRenderData& d)
{
    return {d.m_pos.x, d.m_pos.y - kAimShoulderLift * d.m_scale.y};
}

CL_Vec2<float> AimDirection(const AvatarRenderData& d, CL_Vec2<float> from) { return UnitVector(d.m_targetPos - from); }

float HeldWeaponAim(const AvatarRenderData& d)
{
    const CL_Vec2<float> shoulder = AimShoulder(d);
    const CL_Vec2<float> u = AimDirection(d, shoulder);
    const float sign = FacingSign(d);
    // The clamp keeps rounding just past 1 from making acos return NaN. Facing right with the
    // target 45 degrees up, acos gives 45 and the result is -45; the mirrored case facing left
    // gives +45.
    const float turn = std::acos(std::clamp(sign * u.x, -1.0f, 1.0f)) / kAvatarDegreesToRadians * sign;
    return d.m_targetPos.y < shoulder.y ? -turn : turn;
}

void UpdateHeldWeaponTurn(AvatarRenderData& d, bool aiming)
{
    if (aiming)
        d.m_handItemRotation = HeldWeaponAim(d);
    else if (IsPlainForm(d))
        d.m_handItemRotation = d.m_frontArmAngle * FacingSign(d);
    else
        d.m_handItemRotation = 0.0f;
}

CL_Vec2<float> BoltOrigin(const AvatarRenderData& d)
{
    // A seated avatar without a net avatar, or with no tile found under it, falls back to the
    // shoulder.
    const Tile* seat = d.m_isSeated && d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
    if (!seat)
        return AimShoulder(d);
    const CL_Vec2<float> anchor = ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true,
                                                              seat->GetVisibleForeground(), 10.0f, 8.0f, 2.0f, 10.0f);
    return {anchor.x, anchor.y - kAimShoulderLift * d.m_scale.y};
}

bool FireHeldWeapon(AvatarRenderData& d, EmitterOwner owner, float& timer, const BoltSpec& spec)
{
    if (!StepInterval(timer, spec.interval, ItemClock::DeltaSeconds()))
        return false;
    const CL_Vec2<float> u = AimDirection(d, AimShoulder(d));
    // The reach grows with the length of the scale vector, not with one component: at scale (1, 1)
    // a reach of 10 moves the start about 14.1 pixels. The direction is taken from the shoulder
    // even when the bolt leaves from a seat.
    CL_Vec2<float> start = BoltOrigin(d) + u * (spec.reach * d.m_scale.Length());
    CL_Vec2<float> target = d.m_targetPos;
    if (spec.spread > 0.0f) {
        // One random shift, perpendicular to the aim, goes to both start and target, so a spread
        // bolt flies parallel to the aim instead of at an angle to it.
        const CL_Vec2<float> across = UnitVector({u.y, -u.x}) * RandomRangeFloat(-spec.spread, spec.spread);
        start = start + across;
        target = target + across;
    }
    if (ParticleEmitter* bolt = StartBurst(owner, spec.effectType, start, d.m_handItemRotation)) {
        bolt->m_vars.m_cell = spec.effectValues;
        bolt->m_vars.m_targetPos = target;
    }
    return true;
}

float ArmAngleToward(const AvatarRenderData& d, CL_Vec2<float> pivot)
{
    const float angle = WrapDegrees(AngleBetweenPointsDeg(d.m_targetPos, pivot) - 90.0f);
    // Mirroring negates the angle and wraps it again: 90 facing right becomes 270 facing left.
    return d.m_facingLeft ? WrapDegrees(-angle) : angle;
}

bool StepArmAim(AvatarRenderData& d, float& timer, float interval, CL_Vec2<float> pivot, bool bothArms)
{
    // The timer is tested before it advances, so the frame that crosses the interval only adds its
    // time and the snap comes on the next call. With an interval of 0.2, a timer of 0.19 grows to
    // 0.206 and returns false first.
    if (timer >= interval) {
        timer = 0.0f;
        d.m_frontArmAngle = ArmAngleToward(d, pivot);
        if (bothArms)
            d.m_backArmAngle = d.m_frontArmAngle;
        return true;
    }
    timer += ItemClock::DeltaSeconds();
    // This runs with `bothArms` too, so the back arm drifts toward 0 between snaps; a frame of
    // 0.016 s turns it by up to 7.2 degrees.
    TurnAngleTowards(&d.m_backArmAngle, 0.0f, d.m_frameDelta * kArmReturnPerSecond);
    return false;
}
