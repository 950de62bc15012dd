// The rainbow cape (back 9064).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// The item id comes from the constructor, and UpdateEffects compares the back slot with that id.
class RainbowCapeRenderObject : public GenericAvatarRenderObject {
public:
    // Tested before the trail is started or stopped, so an emitter running something else is not
    // taken for it.
    static constexpr int32_t kTrailEffect = 275;

    explicit RainbowCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
