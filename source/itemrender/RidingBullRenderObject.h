// Feet items the avatar rides: the bull (feet 6966), a two-cell beast that lifts its rider; the
// dragon (6298), whose body walks, whose head turns and which breathes fire now and then, each
// avatar's dragon on its own clock; and the four riding world locks (8898, 8900, 8902, 8904), a lock
// with the rider's legs between its halves that leaves a trail while it moves.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class RidingBullRenderObject : public GenericAvatarRenderObject {
public:
    RidingBullRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    using GenericAvatarRenderObject::GetOffset;
};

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

class RidingWorldLockRenderObject : public GenericAvatarRenderObject {
public:
    explicit RidingWorldLockRenderObject(int32_t itemId);

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The trail effect of this lock.
    int32_t TrailEffect() const;
};
