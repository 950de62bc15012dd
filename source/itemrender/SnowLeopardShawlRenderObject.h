// The snow leopard shawl (back 10438).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A shawl in two layers around the body, with a stream that UpdateEffects ties to movement. Both
// draws need the avatar data to be set and otherwise show nothing.
class SnowLeopardShawlRenderObject : public GenericAvatarRenderObject {
public:
    SnowLeopardShawlRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
