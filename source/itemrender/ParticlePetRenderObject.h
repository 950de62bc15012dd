// The particle pets (10600 to 10614, one object per item, each showing its own cell).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ParticlePetRenderObject : public GenericAvatarRenderObject {
public:
    explicit ParticlePetRenderObject(int32_t itemId);

    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

private:
    // One sparkle near the pet when `due` (the 0.3 s timer fired this frame).
    void EmitPetParticles(const AvatarRenderData& d, bool due) const;
};
