// The ghost capes (chest 9008-9014).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Declares one render object that serves several capes, taking the item id at construction and
// offering private const lookups for an aura and a death burst effect.
class GhostCapeRenderObject : public GenericAvatarRenderObject {
public:
    explicit GhostCapeRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    int32_t AuraEffect() const;
    int32_t DeathBurstEffect() const;
};
