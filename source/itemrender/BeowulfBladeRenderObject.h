// The Beowulf blade (hand 11084).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"

// The sword shows the cell right of its own while the avatar punches.
class BeowulfBladeRenderObject : public GenericAvatarRenderObject {
public:
    BeowulfBladeRenderObject();

    void Update() override;
};
