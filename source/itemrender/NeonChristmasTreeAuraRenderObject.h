// The neon Christmas-tree aura (back 10502): the tree with chasing lights from the item's sheet, a
// spark at its top and three sparkles that jump to new places of the tree once a second.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <array>
#include <memory>
#include <vector>

class SurfaceAnim;

class NeonChristmasTreeAuraRenderObject : public GenericAvatarRenderObject {
public:
    // Each wearer's sparkle points, offsets from the layer point.
    struct State : AvROState {
        std::array<CL_Vec2<float>, 3> m_sparkPoints{};
    };

    NeonChristmasTreeAuraRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_layerFrames;
    std::vector<CL_Vec2<int32_t>> m_sparkFrames;
    CL_Vec2<int32_t> m_sparkCell;
    CL_Vec2<int32_t> m_layerCell;
    SurfaceAnim* m_pSparkSurface = nullptr;
};
