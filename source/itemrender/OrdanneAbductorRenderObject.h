// The Ordanne abductor (back 11134, with a beam under the avatar).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class AvatarRenderData;

class OrdanneAbductorRenderObject : public GenericAvatarRenderObject {
public:
    // Kept by the avatar under the item id, not by this object, so each wearer has its own pair of
    // handles.
    struct State : AvROState {
        EmitterHandle m_glowHandle{-1, 843};
        EmitterHandle m_moveHandle{-1, 844};
    };

    OrdanneAbductorRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // Creates the state on first use. The avatar must not be null; the callers test it beforehand.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
