// A headgear that shows its dash cell (9948).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

class HermesHeadGearRenderObject : public GenericAvatarRenderObject {
public:
    HermesHeadGearRenderObject();

    void Update() override;
};
