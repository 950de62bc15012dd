// The Legendary Destroyer (feet 11140), a mount drawn behind the avatar by its motion with eight emitters per
// avatar.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class LegendaryDestroyerRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_walkEmitter1{-1, 879};
        EmitterHandle m_walkEmitter2{-1, 881};
        EmitterHandle m_jumpEmitter1{-1, 880};
        EmitterHandle m_jumpEmitter2{-1, 880};
        EmitterHandle m_stepEmitter{-1, 884};
        EmitterHandle m_standEmitter1{-1, 882};
        EmitterHandle m_standEmitter2{-1, 882};
        EmitterHandle m_walkEmitter3{-1, 883};
        // 1 on a frame that started the step emitter, else the avatar's animation state that frame.
        uint8_t m_lastStepState = 0;
    };

    LegendaryDestroyerRenderObject();

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }
    void AdjustAirborneArms(AvatarRenderData* d, float& backTarget, float& turnStep, float& frontTarget) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pMountSurface = nullptr;
};
