// The lightning gauntlets (hand 9378), which redraw both arms with the gauntlet on the front hand and loop a
// lightning aura behind the avatar.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/OrbitSet.h"

#include <cstdint>

class LightningGauntlets : public AvatarRenderObject {
public:
    LightningGauntlets();

    void Init() override;
    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_pAuraSurface = nullptr;
};
