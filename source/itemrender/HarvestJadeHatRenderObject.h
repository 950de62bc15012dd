// The harvest jade hat (11250): a glow over its cell on a 3 s curve, and its punch frames while the avatar
// punches. The timing lives per avatar in a State.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/AnimationCurve.h"

#include <cstdint>
#include <memory>

class HarvestJadeHatRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        // Moves the glow along its cycle, starting a new cycle once one has run.
        void Tick();

        AnimationCurve<float> m_glowCurve;
        uint32_t m_startTick = 0;
        float m_glow = 0.0f;
        float m_cycleMS = 3000.0f;
    };

    HarvestJadeHatRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

private:
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
