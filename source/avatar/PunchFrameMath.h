// The geometry and arm moves that the per-frame punch steps share: the aim at the punch target from
// a point, the two shoulders, the arm spin, the leg settling and the shot window; and the index of
// the per-frame rows by effect id.
#pragma once

#include "avatar/AvatarRenderData.h"

#include "engine/util/MathUtils.h"

#include <array>
#include <cstdint>
#include <vector>

// Punch effect ids run from 0 to 235.
inline constexpr uint32_t kPunchFrameEffectIds = 236;

// Each effect id's row among `rows` (each listing its ids in `ids`); null for the ids none lists.
template <typename Row>
std::array<const Row*, kPunchFrameEffectIds> IndexPunchFrameRows(const std::vector<Row>& rows)
{
    std::array<const Row*, kPunchFrameEffectIds> table{};
    for (const Row& row : rows) {
        for (const uint16_t id : row.ids) {
            if (id < kPunchFrameEffectIds)
                table[id] = &row;
        }
    }
    return table;
}

// The direction in degrees from `from` to the punch target.
inline float PunchFrameAim(const AvatarRenderData& d, CL_Vec2<float> from)
{
    return AngleBetweenPointsDeg(d.m_targetPos, from);
}

inline float PunchFrameReach(const AvatarRenderData& d, CL_Vec2<float> from) { return (d.m_targetPos - from).Length(); }

// The arm angle that points from `from` at the target: the aim less 90, in [0, 360), negated facing left.
inline float PunchArmAim(const AvatarRenderData& d, CL_Vec2<float> from)
{
    float arm = PunchFrameAim(d, from) - 90;
    if (arm < 0)
        arm += 360;
    return d.m_facingLeft ? -arm : arm;
}

inline CL_Vec2<float> PunchFrontShoulder(const AvatarRenderData& d)
{
    return {d.m_pos.x - 7 * d.GetFacingSign(), d.m_pos.y - 14};
}

inline CL_Vec2<float> PunchBackShoulder(const AvatarRenderData& d)
{
    return {d.m_pos.x + 7 * d.GetFacingSign(), d.m_pos.y - 14};
}

// `arm` turns on by `rate` degrees a second, kept in [0, 360).
inline void SpinPunchArm(float& arm, float rate, float dt)
{
    arm += rate * dt;
    while (arm >= 360)
        arm -= 360;
    while (arm < 0)
        arm += 360;
}

// Both leg targets 0, the legs moving toward them at `rate` pixels a second.
inline void SettlePunchLegs(AvatarRenderData& d, float rate)
{
    d.m_backLegTarget = d.m_frontLegTarget = 0;
    MoveTowards(&d.m_backLegOffset, 0, rate * d.m_frameDelta);
    MoveTowards(&d.m_frontLegOffset, d.m_frontLegTarget, rate * d.m_frameDelta);
}

// Repeated shots fire while the countdown has run out, in the first 0.2 s of the punch.
inline bool InPunchShotWindow(const AvatarRenderData& d) { return d.m_animTime <= 0 && d.m_animAuxTime < 0.2f; }
