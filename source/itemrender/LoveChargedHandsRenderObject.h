// The love-charged hands (hand 10652).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class LoveChargedHandsRenderObject : public GenericAvatarRenderObject {
public:
    LoveChargedHandsRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override
    {
        if (d)
            OnUnequip(d);
    }

    // Keeps the emitter of `effectType` in `slot` at `pos` (with the avatar's offset plus `offset`)
    // while `on`, restarting it when the slot lost it; off stops it. The emitter, or null.
    ParticleEmitter* UpdateHandEmitter(int32_t effectType, EmitterHandle& handle, bool on, CL_Vec2<float> pos,
                                       CL_Vec2<float> offset);
};
