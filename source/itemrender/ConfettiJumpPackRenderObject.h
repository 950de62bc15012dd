// The confetti jump pack (back 10534).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>

// While the item's jump boost lifts the avatar, confetti flies from two pool emitters, one 8 pixels
// behind the avatar (615) and one at its centre (616), held by handles in the avatar's State.
class ConfettiJumpPackRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kRearEffect = 615;
    static constexpr int32_t kCentreEffect = 616;

    struct State : AvROState {
        // The rear and the centre emitter.
        std::array<EmitterHandle, 2> m_slots{};
    };

    ConfettiJumpPackRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetEmitterSlots(AvatarRenderData* d) const;
};
