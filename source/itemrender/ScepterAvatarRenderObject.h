// The scepter of the honor guard (hand 6756): the avatar's pet becomes two guards, one trailing
// the avatar at a smoothly following point, covered by a second drawing of the avatar, the other
// close to the pet's place.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderer;

// One avatar's first guard, which follows its target point.
class ScepterOfTheHonorGuardLogics : public AvatarRenderObjectLogics {
public:
    ScepterOfTheHonorGuardLogics(AvatarRenderData* owner, int32_t itemId);

    // The first guard is back on the pet.
    void OnRespawned();
    void RenderPet(AvatarRenderer* renderer);

    float m_guardOffset = 34.0f;
    float m_secondGuardOffset = 10.0f;
    CL_Vec2<float> m_target;
    CL_Vec2<float> m_guardPos;
    // The share of the remaining distance the first guard closes per second.
    float m_followRate = 7.6f;
};

class ScepterAvatarRenderObject : public AvatarRenderObjectWithLogics<ScepterOfTheHonorGuardLogics> {
public:
    ScepterAvatarRenderObject();

    void RenderPet() override;
    void OnRespawned(AvatarRenderData* d) override;
    bool ShouldDrawHandItem() override { return false; }
    // The renderer draws the scepter in the hand itself.
    bool ReplacesDefaultLayer(int32_t slot) override { return slot != kSlotHand; }
    bool HasPet() override { return true; }
    bool UsesEffectPosition() override { return true; }
};
