// The egg champion cape (back 9446).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>

// A cape whose cells follow the avatar's motion (the record's lists), with a front cell over the body.
class EggChampionCapeRenderObject : public GenericAvatarRenderObject {
public:
    explicit EggChampionCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    // The first cell of the first list, one row down.
    ItemCell m_frontCell;
};
