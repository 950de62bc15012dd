// The punch hair (9462, 9464): one of three idle shows after five seconds of standing still, a particle
// emitter at the head, and a punch pose, shaking the head, while its beam punch runs.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class PunchHairRenderObject : public GenericAvatarRenderObject {
public:
    // The time the punch pose has shaken the head, in seconds.
    struct State : AvROState {
        float m_punchEffectTimer = 0.0f;
    };

    static constexpr int32_t kIdleStartEffect = 337;
    static constexpr int32_t kHeadEffect = 342;

    explicit PunchHairRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnLogicsRebuilt() override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::map<int32_t, std::vector<CL_Vec2<int32_t>>> m_idleAnimations;
    std::vector<CL_Vec2<int32_t>> m_currentFrames;
    CL_Vec2<int32_t> m_cell;

private:
    void RunIdleShow(AvatarRenderData& d, bool idle);
    void RunPunchPose(AvatarRenderData& d);
};
