// The eagle wings (back 11350).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// Two mirrored wings behind the avatar, flapping by time on the ground and following the avatar's
// wing position in the air, with two trails (987) and a jump emitter (988).
class EagleWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_trailEmitterA{-1, 987};
        EmitterHandle m_trailEmitterB{-1, 987};
        EmitterHandle m_jumpEmitter{-1, 988};
    };

    EagleWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_wingTexture = nullptr;
};
