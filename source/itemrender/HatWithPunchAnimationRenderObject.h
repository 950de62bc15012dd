// A hat that swaps frame lists while punching with its punch effect (9348).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HatWithPunchAnimationRenderObject : public GenericAvatarRenderObject {
public:
    HatWithPunchAnimationRenderObject(int32_t itemId, int32_t punchEffectId);

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    int32_t m_punchEffectId;
    int32_t m_activeFrameCount = 0;
    bool m_punching = false;
};
