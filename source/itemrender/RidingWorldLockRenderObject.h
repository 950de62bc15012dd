// The four riding world locks (feet 8898, 8900, 8902, 8904): a lock with the rider's legs between its halves
// that leaves a trail while it moves.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class RidingWorldLockRenderObject : public GenericAvatarRenderObject {
public:
    explicit RidingWorldLockRenderObject(int32_t itemId);

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The trail effect of this lock.
    int32_t TrailEffect() const;
};
