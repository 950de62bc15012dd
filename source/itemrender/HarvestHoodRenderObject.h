// The harvest hood (hat 11242): its cell turns through a three-frame transition whenever the avatar starts or
// stops moving. The timing lives per avatar in a State.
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
