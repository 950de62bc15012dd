// The state cape (back 7214), a generic item that swings over its cells on a sine at the avatar's own phase
// and trails an effect from the back-slot emitter while moving or in the air.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class StateCapeRenderObject : public GenericAvatarRenderObject {
public:
    StateCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
