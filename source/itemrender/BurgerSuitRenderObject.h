// The burger suit (shirt 10284).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// Crumbs while walking and a puff on landing.
class BurgerSuitRenderObject : public GenericAvatarRenderObject {
public:
    BurgerSuitRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
