// The skull of burning horrors (hand 11316): a held skull with a glow on a 2.5-second pulse that
// starts again after every punch, a punch animation, and two flames that follow the skull; while
// punching the second flame sits at the skull's punch origin, where the avatar's punch also starts.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SkullOfBurningHorrorsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_trailHandle{-1, 963};
        EmitterHandle m_skullHandle{-1, 963};
        // The tick the current pulse began (ms), its length and the glow it gives now (0..1).
        float m_pulseStart = 0.0f;
        float m_glow = 0.0f;
        float m_pulsePeriod = 2500.0f;
        // While set the pulse starts again on every update.
        uint8_t m_bPulseRestart = 0;
    };

    SkullOfBurningHorrorsRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    CL_Vec2<float> GetPunchOrigin(AvatarRenderData* d) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
