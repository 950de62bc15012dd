// The fall wings (back 11238).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <span>

// Two mirrored wings whose cells follow four phases per avatar (idle, walking, airborne, punching),
// and a punch emitter (915) aimed at the punched tile while the avatar's punch effect is 230.
class FallWingsRenderObject : public GenericAvatarRenderObject {
public:
    enum Phase : int32_t { kIdle = 0, kWalking = 1, kAirborne = 2, kPunching = 3 };

    struct State : AvROState {
        int32_t m_frameIndex = 0;
        int32_t m_phase = kIdle;
        // The share of a frame accumulated.
        float m_frameTimer = 0.0f;
        uint32_t m_framePeriodMS = 100;
        EmitterHandle m_punchEmitter{-1, 915};
    };

    FallWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The cells of `phase` (a phase above 3 gives the idle cells).
    static std::span<const ItemCell> GetPhaseFrames(int32_t phase);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
