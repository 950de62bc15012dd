// The lucid wings (back 11294).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// Draws for whichever avatar the base's render data pointer names at the time; values that differ
// between wearers belong in State.
class LucidWingsRenderObject : public GenericAvatarRenderObject {
public:
    // The second number of each handle is the effect it runs.
    struct State : AvROState {
        EmitterHandle m_standEmitter1{-1, 925};
        EmitterHandle m_moveEmitter1{-1, 926};
        EmitterHandle m_standEmitter2{-1, 927};
        EmitterHandle m_moveEmitter2{-1, 928};
        EmitterHandle m_jumpEmitter{-1, 929};
        // Opacity of the wings' glow, 0..1.
        float m_glowAlpha = 1.0f;
    };

    LucidWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // Putting the wings on first stops their emitters; the next UpdateEffects starts those that
    // fit the avatar's movement.
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
