// The feet idle effect (feet 10504).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

// Draws nothing of its own: after the avatar has stood still for three seconds it starts effect 536
// once on the feet emitter, and again each time the wait restarts. The wait's window is the avatar's
// m_ridableRvTick1 (opens) and m_ridableRvTick2 (closes), ticks in ms.
class ZambramniRenderObject : public GenericAvatarRenderObject {
public:
    ZambramniRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
