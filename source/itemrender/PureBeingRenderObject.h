// Items whose look is mostly emitters that follow the avatar and switch with what it does: the pure
// being pants (10914), Sakura's revenge (hand 11298), the Ordanne abductor (back 11134, with a
// beam under the avatar) and the radical rider shoes (10878). The item sprites are the generic
// object's, from the item's record.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class AvatarRenderData;

class PureBeingRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_walkHandle{-1, 761};
        EmitterHandle m_walkHandle2{-1, 762};
        EmitterHandle m_auraHandle{-1, 760};
    };

    PureBeingRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class SakurasRevengeRenderObject : public GenericAvatarRenderObject {
public:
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

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class OrdanneAbductorRenderObject : public GenericAvatarRenderObject {
public:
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

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

struct RadicalRiderData : AvROState {
    // Pool slots of the rear (742) and front (743) emitters, -1: none.
    EmitterHandle m_rearEmitter;
    EmitterHandle m_frontEmitter;
};

class RadicalRiderRenderObject : public GenericAvatarRenderObject {
public:
    RadicalRiderRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override;

    std::shared_ptr<RadicalRiderData> GetState(AvatarRenderData* d) const;
};
