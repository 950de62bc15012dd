// The jump umbrella (hand 7696): closed in the hand on the ground, open at its tip in the air, boosting the
// avatar's item air jumps and gliding it down.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

// Closed in the hand on the ground (the record's first list), opened above the head in the air (its
// second list); at the umbrella's tip the hand emitter shows its boost (188) on an item air jump, and
// while the avatar glides down under it a falling spray (268) with the burn sound.
class DJumpUmbrellaRenderObject : public GenericAvatarRenderObject {
public:
    DJumpUmbrellaRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool UsesEffectPosition() override { return true; }
};
