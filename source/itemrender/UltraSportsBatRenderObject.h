// The ultra sports bat (hand 10250).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class UltraSportsBatRenderObject : public GenericAvatarRenderObject {
public:
    // The avatar's ball: where it is and steers to, how fast it moves (pixels a second) and may
    // move, its vertical bob and the tick of its last update.
    struct State : AvROState {
        uint32_t m_lastUpdateTick = 0;
        CL_Vec2<float> m_ballPos;
        CL_Vec2<float> m_target;
        CL_Vec2<float> m_ballVelocity;
        float m_bob = 0.0f;
        float m_maxSpeed = 0.0f;
    };

    UltraSportsBatRenderObject();

    void Update() override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnRespawned(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The avatar's ball, put at the avatar when it is new.
    std::shared_ptr<State> GetBallState(AvatarRenderData* d) const;

    SurfaceAnim* m_pBallSurface = nullptr;
};
