// The phoenix scarf (chest 9730), a translucent flame scarf fluttering behind the avatar that sheds flames
// upward.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;

class PhoenixScarfRenderObject : public GenericAvatarRenderObject {
public:
    PhoenixScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_scarfSurface = nullptr;
};
