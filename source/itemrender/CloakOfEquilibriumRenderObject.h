// The cloak of equilibrium (back 10210).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A cape cycling four cells of row 27 behind the avatar every 200 ms, with one front cell; neither is
// mirrored (the front cell moves a pixel toward the way the avatar faces).
class CloakOfEquilibriumRenderObject : public GenericAvatarRenderObject {
public:
    CloakOfEquilibriumRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    void BuildFrames();

    std::vector<ItemCell> m_capeCells;
    ItemCell m_frontCell;
};
