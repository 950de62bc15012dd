// An animated surface whose frame draws wrap the frame around a lit sphere: the particle system's
// 3-D sheets. Only the sphere's near side is drawn.
#pragma once

#include "engine/renderer/SurfaceAnim.h"

class Surface3D : public SurfaceAnim {
public:
    // Rows and columns of the sphere's vertex grid, and its index count.
    static constexpr int kSphereSteps = 13;
    static constexpr int kSphereIndexCount = 792;

    Surface3D() = default;
    ~Surface3D() override = default;

    // A sphere of radius 32 centred on (x, y); pivot is not used.
    void BlitAnim(float x, float y, int32_t frameX, int32_t frameY, uint32_t color = kColorWhite,
                  float rotation = 0.0f, CL_Vec2<float> pivot = {}) override;
    // A sphere of radius 32 x scale.x (scale.y is not used); alignment, pivot, flips, batcher and
    // inset are not used. Nothing for a scale of (0, 0).
    void BlitScaledAnim(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale,
                        uint32_t alignment = kAlignTopLeft, uint32_t color = kColorWhite, float rotation = 0.0f,
                        CL_Vec2<float> pivot = {}, bool flipX = false, bool flipY = false,
                        RenderBatcher* batcher = nullptr, int32_t edgeInset = 0) override;

    // The frame wrapped around a sphere centred on (centreX, centreY), turned about its centre.
    void DrawSphere(float centreX, float centreY, int32_t frameX, int32_t frameY, uint32_t color, float rotation,
                    CL_Vec2<float> scale);
};
