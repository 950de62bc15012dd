// The spider sniper (hand 11312): a rifle held forward with a small walking bob, raised level and
// aimed within a 15-degree tilt while the avatar shoots, with the shot and muzzle emitters at the
// muzzle point worked out every frame.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SpiderSniperRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Added to the arm and the rifle.
        CL_Vec2<float> m_armOffset;
        // The rifle relative to the arm, and its turn on top of the arm's.
        CL_Vec2<float> m_gunOffset;
        float m_gunAngle = 0.0f;
        EmitterHandle m_shotHandle{-1, 953};
        EmitterHandle m_muzzleHandle{-1, 954};
        // The muzzle point, where both emitters sit.
        CL_Vec2<float> m_itemEffectPos;
    };

    SpiderSniperRenderObject();

    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

private:
    // Both arms level, the rifle aimed, and the muzzle point.
    void RunAimPose(AvatarRenderData& d, State& state) const;
};
