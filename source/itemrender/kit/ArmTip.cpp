/*
 * Computes one point from the rotated front arm, the aim direction and a lift, reading the avatar
 * without changing it.
 */
#include "itemrender/kit/ArmTip.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr float kArmTipPi = 3.1415927f;
constexpr CL_Vec2<float> kArmTipShoulder{-7.0f, -12.0f};
constexpr float kArmTipAimShift = 8.0f;

}  // namespace

CL_Vec2<float> PunchTipAboveArm(const AvatarRenderData& d, CL_Vec2<float> base, float lift)
{
    const CL_Vec2<float> r = ComputeRotatedArmOffsetEx(base, d.m_renderOffset, d.m_facingLeft != 0, d.m_frontArmAngle,
                                                       d.m_scale, true, 0.0f, 0.0f, true, kArmTipShoulder.x,
                                                       kArmTipShoulder.y);
    const float a = AngleBetweenPointsDeg(d.m_targetPos, d.m_pos) * kArmTipPi / 180.0f;
    const float side = d.m_facingLeft ? 1.0f : -1.0f;
    // With a cosine of 1 and scale 1, the point moves 8 pixels to the right facing right and 8 to
    // the left facing left. A positive lift raises it.
    return {r.x - std::cos(a) * kArmTipAimShift * side * d.m_scale.y, r.y - lift * d.m_scale.x};
}
