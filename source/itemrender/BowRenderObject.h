// The bow (hand 10670).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A four-cell bow that aims as the rainbow bow does and starts a one-shot emitter of `shotEffect`
// toward the target every 0.25 s while drawn.
class BowRenderObject : public GenericAvatarRenderObject {
public:
    BowRenderObject(int32_t itemId, int32_t shotEffect);

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    int32_t m_shotEffect;
};
