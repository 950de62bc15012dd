// The pure being pants (10914).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <memory>

class AvatarRenderData;

// The overrides and GetState all take the avatar, and the emitter handles sit in State rather than
// in the object itself.
class PureBeingRenderObject : public GenericAvatarRenderObject {
public:
    // Slot -1 means no emitter yet; each handle already carries its effect number, 761 and 762 for
    // the walk pair, 760 for the aura.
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
