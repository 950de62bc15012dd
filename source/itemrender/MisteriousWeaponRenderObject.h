// The mysterious weapon (7098).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// The generic hand item with a slot effect: a calm one while the avatar stands, another during any
// other animation, moved to the weapon's tip.
class MisteriousWeaponRenderObject : public GenericAvatarRenderObject {
public:
    MisteriousWeaponRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override;
};
