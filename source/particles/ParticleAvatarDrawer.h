// What the particles ask of the avatar drawing: copies of a networked avatar's look drawn at a point
// (effect type 477 and the legacy silhouettes), its pet, and the line from its hand. The avatar's own
// position is as before after each call. Without a drawer nothing of this is drawn.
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
    // Avatar `netId` drawn with its render position at `pos`, offset by `offset`, in the override
    // colour `overrideColor` (0: its own colours), its scale times `scale`, with the renderer's
    // render mode `renderMode` on for the draw (0: none). With `keepHandPositions` the hand layers
    // leave the hand positions the avatar's own drawing recorded as they are. False when there is
    // no such avatar.
    virtual bool RenderAvatarAt(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> offset, uint32_t overrideColor,
                                CL_Vec2<float> scale, int32_t renderMode, bool keepHandPositions) = 0;
    // The avatar's pet at `pos`, scaled, unless its pet is hidden.
    virtual bool DrawPetAt(int32_t netId, CL_Vec2<float> pos, float scale) = 0;
    // A line (colour 0xEBEBEBFF, 2 pixels) from 8 pixels beyond the avatar's front hand, along its
    // arm, to `end` (world pixels).
    virtual bool DrawHandLine(int32_t netId, CL_Vec2<float> end) = 0;
};
