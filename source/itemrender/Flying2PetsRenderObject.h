// The flying pets (7648).
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class Flying2PetsRenderObject;

// The second pet of one avatar: it sways about the first, flies to a point in front of the owner
// once the owner has stood still for two seconds, and sits beside it on a seat.
class Flying2PetsLogics : public AvatarRenderObjectLogics {
public:
    Flying2PetsLogics(AvatarRenderData* owner, int32_t itemId) : AvatarRenderObjectLogics(owner, itemId) {}

    // Both pets (each twice under the twin hat), drawn through `object`'s renderer.
    void RenderPet(const Flying2PetsRenderObject& object);
    // The second pet is back on the first.
    void OnRespawned();

    float m_swayAmplitude = 30.0f;
    CL_Vec2<float> m_targetPos;
    CL_Vec2<float> m_currentPos;
    float m_followSpeed = 7.6f;
};

class Flying2PetsRenderObject : public AvatarRenderObjectWithLogics<Flying2PetsLogics> {
public:
    Flying2PetsRenderObject();

    AvatarRenderObjectLogics* CreateLogics(AvatarRenderData* owner) override;
    void RenderPet() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnRespawned(AvatarRenderData* d) override;
    bool HasPet() override { return true; }
};
