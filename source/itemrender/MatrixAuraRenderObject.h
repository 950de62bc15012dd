// The matrix aura (back 10332): a glow behind the avatar and two emitters around it.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class MatrixAuraRenderObject : public GenericAvatarRenderObject {
public:
    MatrixAuraRenderObject();

    void Update() override {}
    void RenderBackBehind(float, float, int32_t, uint32_t, bool) override {}
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    SurfaceAnim* m_auraSurface = nullptr;
};
