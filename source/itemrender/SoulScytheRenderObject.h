// The soul scythe (hand 11006): the blade and a pulsing glow from their own sheet, the front arm
// raised over it at a fixed turn, and three emitters on the avatar, two of them only while it moves
// sideways.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SoulScytheRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_moveHandleA{-1, 782};
        EmitterHandle m_moveHandleB{-1, 783};
        EmitterHandle m_alwaysHandle{-1, 784};
    };

    SoulScytheRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    // The front arm with its sleeve, turned by `angle` whatever the avatar's own arm angle.
    virtual void DrawScytheArm(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                               bool facingLeft, uint32_t tint);
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pScytheSurface = nullptr;
    CL_Vec2<float> m_bladeCell{0.0f, 3.0f};
    CL_Vec2<float> m_glowCell{1.0f, 3.0f};

private:
    void DrawScytheLayer(CL_Vec2<float> cell, uint32_t color);
};
