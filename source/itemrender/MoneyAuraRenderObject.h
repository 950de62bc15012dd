// The money aura (9428).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// No sprite: a slot effect that restarts whenever it has stopped.
class MoneyAuraRenderObject : public GenericAvatarRenderObject {
public:
    MoneyAuraRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
