// Cell lists chosen by how the avatar moves: a class gives one list per motion and asks for the
// list of the avatar's motion now. Classes with other precedences (the ground before the velocity,
// an idle time first) pick the motion themselves and still draw from their set.
#pragma once

#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <span>

class AvatarRenderData;

enum class Motion : uint8_t { Standing, Walking, Rising, Falling, Punching };

// Punching (when `punchFirst`), then rising (vertical speed below 0), falling (above 0), walking
// (any sideways speed), standing.
Motion MotionByVelocity(const AvatarRenderData& d, bool punchFirst);

struct MotionFrameSet {
    std::span<const ItemCell> standing;
    std::span<const ItemCell> walking;
    std::span<const ItemCell> rising;
    std::span<const ItemCell> falling;
    std::span<const ItemCell> punching;

    std::span<const ItemCell> For(Motion motion) const;
};
