// The animated nose and ears (faces 7836-7842), whose looks come from their item records.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A face cell animated by the avatar's movement (standing, gliding, falling fast, jumping), ears
// drawn in the chest layer below the main cell, and a second cell that tilts toward the punch target.
// Gliding flaps with a sound.
class AnimatedNoseEarsRenderObject : public GenericAvatarRenderObject {
public:
    explicit AnimatedNoseEarsRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool ReplacesDefaultLayer(int32_t slot) override { return slot == m_clothingSlot; }

    void DrawEars(float x, float y, uint32_t color, bool facingLeft, bool draw);

private:
    // `cell` and, for two-colour items, its overlay.
    void DrawWithOverlay(const CL_Vec2<int32_t>& cell, CL_Vec2<float> at, uint32_t color, bool facingLeft,
                         uint32_t alignment, float rotation);
};
