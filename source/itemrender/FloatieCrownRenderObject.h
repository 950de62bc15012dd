// The floatie crown (hat 9736).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A crown cell that changes while punching and, three seconds after the avatar comes to rest,
// cycles an idle sequence. The cell and the rest clock are the record's m_floatieCrownValue2, Value3
// and Value1.
class FloatieCrownRenderObject : public GenericAvatarRenderObject {
public:
    FloatieCrownRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnLogicsRebuilt() override;

    void UpdateIdleCycle(bool idle);
};
