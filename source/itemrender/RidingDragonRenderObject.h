// The riding dragon (feet 6298), whose body walks, whose head turns and which breathes fire now and then,
// each avatar's dragon on its own clock.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class RidingDragonRenderObject : public GenericAvatarRenderObject {
public:
    explicit RidingDragonRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFeetExtra(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes,
                         bool facingLeft) override;

    // Head cells from the item's cell, shown one after the other.
    std::vector<CL_Vec2<int32_t>> m_headFrames{{2, 0}, {3, 0}, {2, 1}, {3, 0}};
    int32_t m_headFrameIndex = 0;
    SurfaceAnim* m_pBreathSurface = nullptr;
    // The breath phase gained per update.
    float m_breathStep = 0.01f;
    // How far every dragon layer sits below the feet.
    float m_bobOffset = 0.0f;

private:
    // The served avatar's own frame period, picked once near the object's.
    uint32_t AvatarFramePeriod(AvatarRenderData& d) const;
};
