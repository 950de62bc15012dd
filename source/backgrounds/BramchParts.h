// The four pictures of the winter creature of the Bramch scenes: body, two heads, two legs and four
// arms, drawn at the creature's place in the world through the camera.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

struct BramchParts {
    BramchParts();
    ~BramchParts();

    // One part at screen point `pos`: frame column `column` (the body is its whole picture), scale
    // the camera zoom, turned by `rotation` about pos + pivot offset.
    struct Pose {
        SurfaceAnim* surface;
        int32_t column;
        CL_Vec2<float> pos;
        uint32_t alignment;
        float rotation;
        CL_Vec2<float> pivotOffset;
    };
    void Draw(const Pose& pose, const CL_Vec2<float>& zoom) const;

    std::unique_ptr<SurfaceAnim> m_body;
    std::unique_ptr<SurfaceAnim> m_heads;
    std::unique_ptr<SurfaceAnim> m_legs;
    std::unique_ptr<SurfaceAnim> m_arms;
};
