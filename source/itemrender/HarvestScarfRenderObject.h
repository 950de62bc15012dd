// The harvest scarf (chest 5200): a knot behind the avatar and two fluttering tails in front, with an effect
// on the chest emitter, from protocol 33 on.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HarvestScarfRenderObject : public AvatarRenderObject {
public:
    HarvestScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    // Loads the sheet while it is missing; false while it still is.
    bool EnsureSheet();
};
