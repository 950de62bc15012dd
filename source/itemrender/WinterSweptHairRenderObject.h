// The winter swept hair (hair 10440).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;

// Animated hair from the item's own texture.
class WinterSweptHairRenderObject : public GenericAvatarRenderObject {
public:
    WinterSweptHairRenderObject();

    void Init() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    SurfaceAnim* m_pHairSurface = nullptr;
};
