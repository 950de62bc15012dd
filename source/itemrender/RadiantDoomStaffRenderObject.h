// The radiant doom staff (hand 9410).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

// A staff that floats beside the avatar, swinging toward the hand while punching, falls with the
// avatar when it dies, and runs an emitter from the hand slot while it moves and one at its tip.
// The arm is drawn bare: the staff is not held.
class RadiantDoomStaffRenderObject : public GenericAvatarRenderObject {
public:
    // The floating staff of one avatar.
    struct State : AvROState {
        uint32_t m_staffLastUpdateTick = 0;
        bool m_bUpdated = false;
        CL_Vec2<float> m_staffPos;
        CL_Vec2<float> m_staffTipPos;
        bool m_staffMoving = false;
        float m_staffAngle = 0.0f;
        // The tick of the last death, UINT32_MAX when none or older than 2,000 ms.
        uint32_t m_staffDeathTick = UINT32_MAX;
        CL_Vec2<float> m_staffScale{1.0f, 1.0f};
        EmitterHandle m_staffEmitterSlot;
    };

    RadiantDoomStaffRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
