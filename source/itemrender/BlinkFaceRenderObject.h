// The blink face (7106).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A face that blinks after a random pause of open eyes and keeps its eyes closed while asleep; the
// pause is the record's m_blinkFaceValue.
class BlinkFaceRenderObject : public GenericAvatarRenderObject {
public:
    explicit BlinkFaceRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderFace(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};
