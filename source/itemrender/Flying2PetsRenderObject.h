// The flying pets (7648), which show the avatar's pet twice, and the flying pairs (back 7676, 7678,
// 7680, 7682), two small flyers either side of the avatar.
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

// Two flyers 23 pixels either side of the avatar, bobbing on the ground; a flame burst (201) on an
// item air jump, and, for one of the items, sparkles now and then.
class FlyingPairsRenderObject : public GenericAvatarRenderObject {
public:
    explicit FlyingPairsRenderObject(int32_t itemId);

    bool ReplacesDefaultLayer(int32_t slot) override { return slot == kSlotBack; }
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
