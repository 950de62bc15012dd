// The seed gatling gun (11240).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Both hand passes are overridden because the gun's motion has to reach the back arm as well as
// the front one. The class adds no fields of its own.
class SeedGatlingGunRenderObject : public GenericAvatarRenderObject {
public:
    SeedGatlingGunRenderObject();

    void Init() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};
