// Hair with three looks (5712): the first of three bits of the avatar's state word that is set
// picks the cell, next to the item's own, and the effect of the hair slot.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

class MultiStateRenderObject : public GenericAvatarRenderObject {
public:
    MultiStateRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
