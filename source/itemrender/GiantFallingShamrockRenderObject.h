// The giant falling shamrock (hand 9424).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// Declares a hand item render object that keeps its item record beside the generic state, for use
// when drawing.
class ItemInfo;

class GiantFallingShamrockRenderObject : public GenericAvatarRenderObject {
public:
    GiantFallingShamrockRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // Looked up by Init and null before that; this class only reads it.
    const ItemInfo* m_pRecord = nullptr;
};
