// The wyvern wings (back 11288).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// Each wing drawn on its own with a flap, walk or rest cell from the avatar's wing state; resting,
// one wing is drawn in front of the avatar. A trail follows the avatar from random points, and a
// burst runs when the worn item's extra jump is used.
class WyvernWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_jumpHandle{-1, 917};
        EmitterHandle m_trailHandle{-1, 916};
        // On the ground now and not at the previous wing drawing.
        bool m_bJustLanded = false;
        bool m_bWasOnGround = false;
    };

    WyvernWingsRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool RenderFrontAlways() override { return true; }
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // One wing: side 1 is the far one, side 0 the near one.
    void DrawWing(float x, float y, uint32_t color, bool facingLeft, int32_t side);

    SurfaceAnim* m_pWingFxSurface = nullptr;
};
