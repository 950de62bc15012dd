// The wing hat (hat 5322).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// Folded, beating or gliding wings by the avatar's ground and air state, and a trail while moving
// (another one on the holiday 9).
class WingHatRenderObject : public GenericAvatarRenderObject {
public:
    WingHatRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
