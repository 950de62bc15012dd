// The infested hair (10212), whose two creatures sit up beside the head while the avatar stands and trail
// behind it while it moves.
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
