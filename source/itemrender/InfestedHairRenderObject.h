// Hair that moves with the avatar: the infested hair (10212), whose two creatures sit up beside the
// head while the avatar stands and trail behind it while it moves, and the jump hair (5482), whose
// cell follows the phase of a jump and which trails a hair-coloured effect while falling after one.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <vector>

class SurfaceAnim;

class InfestedHairRenderObject : public GenericAvatarRenderObject {
public:
    InfestedHairRenderObject();

    void Update() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The creatures' effect follows the head, not the avatar's point.
    bool UsesEffectPosition() override { return true; }

    SurfaceAnim* m_pHairSheet = nullptr;
    std::vector<CL_Vec2<int32_t>> m_hairFrames;
};

class JumpHairRenderObject : public GenericAvatarRenderObject {
public:
    JumpHairRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<CL_Vec2<int32_t>> m_groundFrames;
    std::vector<CL_Vec2<int32_t>> m_flapFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
};
