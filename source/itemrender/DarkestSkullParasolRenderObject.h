// The darkest skull parasol (hand 10186), a gliding umbrella with a glide trail of its own.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

// The parasol: two closed cells over the arm on the ground, two open ones behind it in the air; its
// boost is 512 and its glide emitter (514) lives in the record's m_dJumpUmbrellaId slot.
class DarkestSkullParasolRenderObject : public GenericAvatarRenderObject {
public:
    DarkestSkullParasolRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    bool UsesEffectPosition() override { return true; }
};
