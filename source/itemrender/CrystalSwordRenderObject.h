// The crystal sword (hand 9716).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A sword of one cell that throws sparkles (legacy 382) every 200 ms at rest and every 50 ms while the
// avatar acts; the record's m_crystalSwordValue holds the last sparkle's tick.
class CrystalSwordRenderObject : public GenericAvatarRenderObject {
public:
    CrystalSwordRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override { m_pAvatarRenderData = d; }
};
