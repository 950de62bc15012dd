// What the particles ask of the avatar drawing: a copy of a networked avatar's look drawn at a
// point (effect type 477). The avatar renderer provides it; without one nothing is drawn.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class IParticleAvatarDrawer {
public:
    virtual ~IParticleAvatarDrawer() = default;
    // Draws avatar `netId` at `pos` scaled by `scale`: first its shadow at (-4, +4) with opacity
    // `opacity` x 128 / 255 of its own alpha, then itself in `color`; the avatar's own position and
    // scale are as before afterwards. False when there is no such avatar.
    virtual bool DrawAvatarCopy(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> scale, float opacity,
                                uint32_t color) = 0;
};
