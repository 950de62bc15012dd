// The finger gun (hand 11162).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A finger gun whose punches with punch effect 222 show a muzzle flash, fading over 0.2 s, each at a
// new random turn.
class FingerGunRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_flashAngle = 0;
        float m_flashTimer = 0.0f;
    };

    FingerGunRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_flashTexture = nullptr;
    KeyframeCurve m_flashFade;
};
