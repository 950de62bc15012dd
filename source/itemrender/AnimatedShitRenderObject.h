// The cycling shirt (9652), whose look comes from its item record.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A shirt that runs through its frame list while the avatar walks or is in the air and shows its
// first frame otherwise; the cycle's start is the record's m_animatedShitTick.
class AnimatedShitRenderObject : public GenericAvatarRenderObject {
public:
    explicit AnimatedShitRenderObject(int32_t itemId);

    void Init() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;

    int32_t m_cyclePeriodMS = 200;
};
