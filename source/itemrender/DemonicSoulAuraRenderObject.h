// The demonic soul aura (chest 11322).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// Four emitters around the avatar and a soul above the chest that swells while the avatar punches,
// pulses while the punch is held and shrinks back afterwards.
class DemonicSoulAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_auraEmitterA{-1, 977};
        EmitterHandle m_auraEmitterB{-1, 980};
        EmitterHandle m_walkEmitter{-1, 981};
        EmitterHandle m_punchEmitter{-1, 979};
        // 0 hidden, 1 swelling or shrinking, 2 full.
        int32_t m_phase = 0;
        int32_t m_soulFrame = 0;
        // Where the chest layer was last drawn for the avatar.
        CL_Vec2<float> m_chestPos;
        // How far the soul has swollen, 0..1.
        float m_soulSize = 0.0f;
    };

    DemonicSoulAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_soulTexture = nullptr;
};
