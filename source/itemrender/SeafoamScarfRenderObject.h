// The seafoam scarf (11166).
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

class SeafoamScarfRenderObject : public GenericAvatarRenderObject {
public:
    SeafoamScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    std::vector<ItemCell> m_flapCells;
    // The cell drawn now, shared by every wearer: it follows the avatar updated last.
    int32_t m_cellX = 11;
    int32_t m_cellY = 10;
    SurfaceAnim* m_pScarfSurface = nullptr;
};
