// What the world renderer asks of the background drawn behind its world: the backgrounds issue
// gives the classes, the renderer holds the current one and calls it in its update and draw.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class IWorldBackground {
public:
    virtual ~IWorldBackground() = default;

    // The view size of the frame, before Update.
    virtual void SetScreenSize(const CL_Vec2<float>& size) = 0;
    virtual void Update() = 0;
    virtual void SetZoom(const CL_Vec2<float>& zoom) = 0;
    // Behind the world and in front of it; `detail` is the "graphic_detail" setting (0 to 1).
    virtual void Render(const CL_Vec2<float>& cameraPos, float detail) = 0;
    virtual void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) = 0;
    // The share of its own sound left while world music plays (0.4 to 1).
    virtual void SetMusicVolume(float factor) = 0;
    // The Blocks background's block item, drawn in tiles without a background; 0 for the others.
    virtual int32_t GetBlockItem() const { return 0; }
};
