/*
 * Sorts an avatar's movement into one motion and hands out the cell list that belongs to it.
 */
#include "itemrender/kit/MotionFrames.h"

#include "avatar/AvatarRenderData.h"

Motion MotionByVelocity(const AvatarRenderData& d, bool punchFirst)
{
    if (punchFirst && d.m_animState == kAnimPunch)
        return Motion::Punching;
    // Vertical speed is tested before sideways speed, so a jump while running, velocity (3, -2),
    // counts as Rising and not Walking.
    if (d.m_velocity.y < 0.0f)
        return Motion::Rising;
    if (d.m_velocity.y > 0.0f)
        return Motion::Falling;
    return d.m_velocity.x != 0.0f ? Motion::Walking : Motion::Standing;
}

std::span<const ItemCell> MotionFrameSet::For(Motion motion) const
{
    switch (motion) {
    case Motion::Walking:
        return walking;
    case Motion::Rising:
        return rising;
    case Motion::Falling:
        return falling;
    case Motion::Punching:
        return punching;
    // Standing leaves the switch and shares the final return.
    case Motion::Standing:
        break;
    }
    return standing;
}
