// The fish frenzy (hand 9738).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A fish held in the hand that swims through six cells of row 8, and bites (4, 8) while punching.
class FishFrenzyRenderObject : public GenericAvatarRenderObject {
public:
    FishFrenzyRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override { m_pAvatarRenderData = d; }
};
