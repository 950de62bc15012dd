// The one-winged angel (chest 10748): a chest piece, one large wing behind the avatar on the side
// away from its facing, and a feather trail from the wing while it walks.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <vector>

class SurfaceAnim;

class OneWingedAngelRenderObject : public GenericAvatarRenderObject {
public:
    OneWingedAngelRenderObject();

    void Init() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    SurfaceAnim* m_chestSurface = nullptr;
    CL_Vec2<int32_t> m_chestCell{7, 6};
    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_airFrames;
};
