// The shadow cubes aura (11386).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// Both emitters are steered in UpdateEffects, drawn by hand in RenderBehind and switched off in
// OnUnequip, so another emitter in State needs a line in all three.
class ShadowCubesAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Restarted at every punch.
        EmitterHandle m_burstEmitter{-1, 1020};
        // Running while the avatar punches.
        EmitterHandle m_punchEmitter{-1, 1021};
        // Animation state seen by the last UpdateEffects that got past its hidden check; a punch
        // counts as new while this still holds a different state.
        uint8_t m_lastAnimState = 0;
    };

    ShadowCubesAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // Dereferences the render data, so it must not be null.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }
};
