// The spirit overlay (9006).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <string>

// An overlay item whose face cell is drawn a second time over the whole avatar, glowing additively.
class ASpiritOverlayRenderObject : public DefaultOverlayRenderObject {
public:
    ASpiritOverlayRenderObject(const std::string& textureFile, int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderFront(float x, float y, uint32_t tint) override;

private:
    void SetUpSheet();
};
