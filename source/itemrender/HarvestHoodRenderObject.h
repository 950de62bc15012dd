// The harvest hats. The hood (11242) turns its cell through a three-frame transition whenever the
// avatar starts or stops moving; the jade hat (11250) shows a glow over its cell on a 3 s curve and
// its punch frames while the avatar punches. Their timing lives per avatar in a State.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/AnimationCurve.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class HarvestHoodRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        // Starts the other transition now.
        void Toggle();
        // Shows the transition's cell of the moment; the last cell stays once it has run.
        void Tick();

        uint32_t m_startTick = 0;
        CL_Vec2<int> m_valueOn;
        CL_Vec2<int> m_valueOff;
        CL_Vec2<int> m_cell{15, 7};
        float m_durationMS = 300.0f;
        bool m_moving = false;
        AnimationCurve<CL_Vec2<int>> m_curveOn;
        AnimationCurve<CL_Vec2<int>> m_curveOff;
    };

    HarvestHoodRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

private:
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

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
