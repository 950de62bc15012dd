// A hat drawn behind the head with a sparkle above it (8486).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HatRenderObject2 : public GenericAvatarRenderObject {
public:
    HatRenderObject2();

    void Init() override;
    void Update() override;
    // Replaces the base class's hat pass with nothing, so the hat appears only through
    // RenderBehind. Removing this override would bring the base pass back and with it a draw in
    // front.
    void RenderHat(float, float, int32_t, uint32_t, bool) override {}
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};
