// The back-mounted water cannon (11046).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A cannon whose rear part cycles four cells and recoils while punching, with a front part over the
// body.
class BackMountedWaterCannonRenderObject : public GenericAvatarRenderObject {
public:
    BackMountedWaterCannonRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};
