// Hats that add particles above the head: the puff hats (7102 and 8496, whose upper pair of puffs
// sits higher), and the hat of the four-piece set (7256), which runs one effect at the feet with the
// whole set worn and another above the head without it, and draws its left-facing picture from the
// next column of its sheet.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ParticleHatRenderObject : public GenericAvatarRenderObject {
public:
    explicit ParticleHatRenderObject(int32_t itemId);

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};

class ParticleHatRenderObjectJSet : public GenericAvatarRenderObject {
public:
    ParticleHatRenderObjectJSet();

    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};
