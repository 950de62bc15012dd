// The mystic battle lance (10578).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// A lance the hand layer draws turned by the record's m_handItemRotation: aimed at the punched tile
// while the avatar shoots (punch effect 111), firing spread bolts at it. Its hit on the tile is one
// of the avatar's tile-hit rows.
class MysticBattleLanceRenderObject : public GenericAvatarRenderObject {
public:
    MysticBattleLanceRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
