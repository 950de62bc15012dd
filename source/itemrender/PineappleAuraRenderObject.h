// The pineapple aura (back 10892): two emitters bound to the avatar whose particles show in the back layer.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class PineappleAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle handleA{-1, 753};
        EmitterHandle handleB{-1, 754};
    };

    PineappleAuraRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
