// Sakura's revenge (hand 11298).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <memory>

class AvatarRenderData;

class SakurasRevengeRenderObject : public GenericAvatarRenderObject {
public:
    // One avatar's three emitter handles, one for each row of the effect table. They live on the
    // avatar, so wearers served by the same object do not stop or move each other's effects.
    struct State : AvROState {
        EmitterHandle m_idleHandle{-1, 933};
        EmitterHandle m_moveHandle{-1, 934};
        EmitterHandle m_punchHandle{-1, 935};
    };

    SakurasRevengeRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // Dereferences the avatar, so callers test it for null first.
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
