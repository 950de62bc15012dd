// The black rainbow bow (hand 11380).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <memory>

// A bow that aims the arms at the punch target and, while drawn, fires its managed emitter toward
// the target every 0.25 s (the shot timer is the record's m_itemEffectTimer).
class BlackRainbowBowRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_handle{-1, 997};
    };

    BlackRainbowBowRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
