// Feet items with walking effects. The full pants shoes (feet 8018, 9034) draw both feet as two
// stacked cells of the item's sheet in place of the feet layer: a standing cell, the walk frames
// while moving on the ground, and the stuck pose of the second list for 100 ms after the avatar was
// stopped on a sticky block, with dust (effect 221) kicked up while walking.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class FullPantsShoesRenderObject : public GenericAvatarRenderObject {
public:
    explicit FullPantsShoesRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool ReplacesDefaultLayer(int32_t slot) override;
};
