// The full pants shoes (feet 8018, 9034).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Shoes for the feet slot that take the place of the default layer, drawn as two stacked cells
// chosen by stomping, walking or standing, with dust started from the effects update while
// walking.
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
