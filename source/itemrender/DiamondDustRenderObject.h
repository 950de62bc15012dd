// The diamond dust (10413), which draws the whole avatar as a sprite.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

// The whole avatar as a 64-pixel diamond figure that hovers, with a sparkle (580) and, while it
// moves, two trails (579, 609) in the record's three diamond dust slots.
class DiamondDustRenderObject : public DefaultReplacementSpriteRenderObject {
public:
    DiamondDustRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
