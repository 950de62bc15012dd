// The digital bow (hand 11438): a punch with its punch effect (237) is an arrow shot. Both arms aim
// at the punched tile, one emitter per avatar flies from the bow tip toward the tile's centre with
// the bow's sound, and while the shot is animated the back arm swings back.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <memory>

class DigitalBowRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr uint32_t kShotPunchEffect = 237;
    static constexpr int32_t kArrowEffect = 1007;

    struct State : AvROState {
        // One arrow emitter per avatar: a shot while the last one still flies moves it to the new
        // tip and target instead of starting another.
        EmitterHandle m_arrowEmitter{-1, kArrowEffect};
    };

    DigitalBowRenderObject();

    void Init() override;
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t punchEffect,
                 bool& handled) override;
    // A flying arrow finishes on its own when the bow is taken off; the bow keeps no effect of its own.
    void UpdateEffects(AvatarRenderData*, bool, bool, bool, bool) override {}
    void OnUnequip(AvatarRenderData*) override {}
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
