// The animated shoes (9134).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Shoes from the item data whose feet the renderer animates itself.
class AnimShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit AnimShoesRenderObject(int32_t itemId);

    void Init() override;
    bool ReplacesDefaultLayer(int32_t slot) override;
};
