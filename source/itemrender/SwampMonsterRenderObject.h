// The swamp monster (shirt 10690), a generic item that trails an effect from the shirt-slot emitter while
// walking with hat 10692.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

class SwampMonsterRenderObject : public GenericAvatarRenderObject {
public:
    SwampMonsterRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
