// Greg the octopus (back 9732): an octopus behind the avatar with a head piece in front, following its motion
// and squirting ink at the punched tile.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class GregTheOctopusRenderObject : public GenericAvatarRenderObject {
public:
    GregTheOctopusRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool RenderFrontAlways() override { return true; }

    SurfaceAnim* m_pOctoSurface = nullptr;
    SurfaceAnim* m_pCosmeticsSurface = nullptr;
    std::vector<ItemCell> m_idleFrames;

private:
    void DrawOcto(SurfaceAnim* surface, ItemCell cell, CL_Vec2<float> offset, float x, float y);
    void ShootInk();
};
