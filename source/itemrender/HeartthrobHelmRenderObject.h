// A helm with a heart effect placed by the renderer's draw scale (9326).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HeartthrobHelmRenderObject : public GenericAvatarRenderObject {
public:
    explicit HeartthrobHelmRenderObject(int32_t itemId);

    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};
