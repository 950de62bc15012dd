// The torch of enlightenment (hand 10278): an animated torch whose flame is the hand slot's particle emitter,
// held straight up by a preview without an owner.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class TorchOfEnlightenmentRenderObject : public GenericAvatarRenderObject {
public:
    TorchOfEnlightenmentRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
};
