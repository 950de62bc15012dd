// The pointy boots (9612).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// Boots that only run an effect beside the feet while the avatar stands on the ground.
class MexicanPointyBootsRenderObject : public GenericAvatarRenderObject {
public:
    MexicanPointyBootsRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
