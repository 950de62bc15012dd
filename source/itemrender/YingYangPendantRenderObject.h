// The yin-yang pendant (10132).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Draws nothing of its own: two kinds of emitters around the avatar on timers that run faster while
// it moves.
class YingYangPendantRenderObject : public CustomAnimatedRenderObject {
public:
    // The two timers, in seconds since each one's last emitter.
    struct State : AvROState {
        float m_pendantTimerA = 0.0f;
        float m_pendantTimerB = 0.0f;
    };

    YingYangPendantRenderObject();

    void Init() override;
    void Update() override;
    bool IsCustomAnimationVisible() override;

    // Counts `timer` up to `interval`, then starts one emitter of `effectType` just behind the pendant
    // (its life halved when `halve`) and starts counting again.
    void SpawnTimed(float interval, float& timer, int32_t effectType, bool halve);
};
