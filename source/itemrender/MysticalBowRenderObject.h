// The mystical bow (hand 11440, and the items whose records name it as their prototype): the bow on
// the front arm with a pulsing glow cell, the arm aimed at the punched tile while shooting (punch
// effect 111), and six managed emitters.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/IRenderObjectProto.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class MysticalBowRenderObject : public GenericAvatarRenderObject, public IRenderObjectProto {
public:
    struct State : AvROState {
        EmitterHandle m_walkEmitterA{-1, 1013};
        EmitterHandle m_walkEmitterB{-1, 1014};
        EmitterHandle m_shotEmitter{-1, 1011};
        EmitterHandle m_extraEmitter{-1, 1015};
        EmitterHandle m_chargeEmitter{-1, 1019};
        EmitterHandle m_arrowEmitter{-1, 1018};
        // Strength 0..1 of the glow cell.
        float m_glow = 0.0f;
        // Seconds since the shot emitter was last restarted.
        float m_weaponTimer = 0.0f;
    };

    explicit MysticalBowRenderObject(int32_t itemId);

    AvatarRenderObject* Clone(int32_t itemId) override;
    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    CL_Vec2<int32_t> m_glowCell;
};
