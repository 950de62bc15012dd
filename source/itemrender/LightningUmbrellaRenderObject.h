// The lightning umbrella (hand 11292).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class LightningUmbrellaRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_sparkEmitter{-1, 923};
        EmitterHandle m_handEmitter{-1, 924};
        EmitterHandle m_doubleJumpEmitter{-1, 942};
        EmitterHandle m_strikeEmitter{-1, 922};
        uint8_t m_lastAnimState = 0;
        uint8_t m_punchStarted = 0;
        uint8_t m_jumpStarted = 0;
        // Seconds into the glow's five-second cycle.
        float m_glowSeconds = 0.0f;
    };

    LightningUmbrellaRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    // The umbrella's tip: 30 pixels ahead of the shoulder on the ground, 30 above it in the air.
    static CL_Vec2<float> GetTipPoint(CL_Vec2<float> pos, bool onGround, bool facingLeft, CL_Vec2<float> offset,
                                      CL_Vec2<float> scale);
    // Where the open umbrella's handle sits in the hand of an arm at `angle` degrees.
    static CL_Vec2<float> GetHandlePoint(float x, float y, float angle, bool facingLeft, CL_Vec2<float> offset,
                                         CL_Vec2<float> scale);
    // Where the lightning strikes: 42 pixels along the front arm.
    static CL_Vec2<float> GetStrikePoint(const AvatarRenderData& d);

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

private:
    // Open while striking or jumping.
    bool IsOpen(const AvatarRenderData& d) const;
};
