// The ferrymen's oar (hand 11326).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// An oar under the hand item whose glow fades in and out on a five-second curve while the avatar
// punches with punch effect 111; it poses the arms and feet and runs three emitters (970, 971 while
// moving, 972 after five seconds standing still).
class FerrymenRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_mainEmitter{-1, 970};
        EmitterHandle m_moveEmitter{-1, 971};
        EmitterHandle m_idleEmitter{-1, 972};
        float m_idleSeconds = 0.0f;
    };

    FerrymenRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    void DrawOar(float x, float y, uint32_t color, bool facingLeft);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_oarTexture = nullptr;
};
