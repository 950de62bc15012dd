// The rainbow shoes (feet 11164).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// UpdateEffects changes the trail, while RenderBehind only reads its handle and draws.
class RainbowShoesRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Slot -1 means no emitter yet, and 868 is the effect. With the effect preset, the methods
        // pass just this handle to the particle manager.
        EmitterHandle m_trailEmitter{-1, 868};
    };

    RainbowShoesRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
