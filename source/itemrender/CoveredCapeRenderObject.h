// The covered capes (back 8576, 8578, 8580, 8582).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <array>
#include <cstdint>

// A cape that walks through four cells, shows a rising or a falling cell in the air and, once the
// avatar has stood still for its cover delay (2000 ms), wraps it: its second frame list plays once
// and holds its last cell, with one wing flap sound per rest. While gliding it runs effect 257.
// Each cape owns two rows of the record's extra sheet (rows r and r + 1, r = 0, 2, 4, 6).
class CoveredCapeRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kGlideEffect = 257;

    explicit CoveredCapeRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The served avatar has rested for the cover delay and the cape has cover cells.
    bool IsCovering() const;

    // Walk cycle (0-3), rising (4), falling or level (5), front part (6), back part while covering (7).
    std::array<ItemCell, 8> m_capeCells;
};
