// The slithering slippers (shoes 9420).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Adds a ground trail to the shoes through the object's own emitter. UpdateEffects decides when it
// runs, and OnUnequip stops it if it is still running.
class SlitheringSlippersRenderObject : public AvatarRenderObject {
public:
    SlitheringSlippersRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The renderer draws the shoes itself.
    bool ReplacesDefaultLayer(int32_t slot) override
    {
        (void)slot;
        return false;
    }
};
