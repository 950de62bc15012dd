// The pink bear suit (shirt 10648), a six-step shirt with two emitters while its hat (10650) is worn.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class PinkBearSuitRenderObject : public GenericAvatarRenderObject {
public:
    PinkBearSuitRenderObject();

    void Init() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
};
