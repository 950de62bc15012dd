// The robot lord's cape (back 11290): a mechanical cape whose frames follow the avatar's motion, a
// plate on the back-front layer with a glow that pulses every 2.5 s (frozen while punching, resuming
// in its fade-out), and three emitters: two while punching, one while moving.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class RobotLordsCapeRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        State();

        EmitterHandle m_moveEmitter{-1, 920};
        EmitterHandle m_punchEmitter1{-1, 918};
        EmitterHandle m_punchEmitter2{-1, 919};
        // The glow over one pulse: dark, rising, full, fading.
        KeyframeCurve m_glowCurve;
        uint32_t m_startTick;
        float m_glow = 0.0f;
        float m_pulseMS = 2500.0f;
        // 4 while punching (the pulse frozen), else 0.
        int32_t m_mode = 0;
    };

    RobotLordsCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pCapeSurface = nullptr;
    CL_Vec2<int32_t> m_cell{0, 0};
};
