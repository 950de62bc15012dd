// The candy cane scythe (hand 10498).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A scythe that keeps the hand slot's emitter (601) running, bursting faster while the avatar moves;
// the scythe's own punch (111) shows it in place of the held item.
class CandyCaneScytheRenderObject : public GenericAvatarRenderObject {
public:
    CandyCaneScytheRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
