// Where particles put their sprites: one cell of a sheet at a world position. The manager draws
// every particle through this interface, so the camera's transform lives in one place and a test
// can record the draws instead of rasterising them.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

// One sprite as the particle code asks for it.
struct SurfaceFrame {
    SurfaceAnim* sheet = nullptr;
    int32_t cellX = 0;
    int32_t cellY = 0;
    CL_Vec2<float> worldPos;
    CL_Vec2<float> scale{1.0f, 1.0f};
    uint32_t alignment = 0;
    uint32_t color = 0xFFFFFFFF;
    float rotation = 0.0f;
    CL_Vec2<float> pivot;
    bool flipX = false;
    bool flipY = false;
};

class ISurfaceFrameDrawer {
public:
    virtual ~ISurfaceFrameDrawer() = default;
    // The sheet's blend mode and smoothing at the moment of the call apply to the draw.
    virtual void DrawSurfaceFrame(const SurfaceFrame& frame) = 0;
};

// Draws through the surfaces at once (not batched, so the blend mode of each draw holds): the world
// position minus the camera's top-left corner, times the zoom, each component truncated to whole
// pixels; scale and pivot times the zoom.
class CameraFrameDrawer final : public ISurfaceFrameDrawer {
public:
    void SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset);
    void DrawSurfaceFrame(const SurfaceFrame& frame) override;

private:
    CL_Vec2<float> m_worldTopLeft;
    CL_Vec2<float> m_screenOffset;
    float m_zoom = 1.0f;
};
