// The party wagon (feet 10990).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// Declares a feet item on top of the generic avatar object, overriding its effects, equip and
// unequip steps, layer choice and punch origin. Data for one avatar sits in State, reached through
// GetState, so the object itself adds no data members.
class TMNTPartyWagonRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_exhaustHandle{-1, 771};
    };

    TMNTPartyWagonRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
    CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
