// The turkey sucker (hand 10292): a held vacuum that, while its wearer punches with effect 177, pulls
// particles from the punch target into its mouth and plays its four suction cells. The device shirt
// of the same family (TSEDRenderObject) lives with the avatar code, whose punch fires its sparks.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"

#include <cstdint>
#include <memory>
#include <vector>

class TurkeySuckerRenderObject : public CustomAnimatedRenderObject {
public:
    // Seconds since each suction emitter last started, and the suction animation's clock.
    struct State : AvROState {
        float m_suctionTimerA = 0.0f;
        float m_suctionTimerB = 0.0f;
        float m_suctionClock = 0.0f;
    };

    TurkeySuckerRenderObject();

    bool IsCustomAnimationVisible() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_suckFrames;

private:
    // Every `interval` seconds on `timer`, while punching with effect 177: an emitter of `effectType`
    // at the punch target (at most 128 pixels from the mouth) whose particles fly into the mouth.
    void StartSuctionEmitter(AvatarRenderData& d, float interval, int32_t effectType, float& timer);
};
