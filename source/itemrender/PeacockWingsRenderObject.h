// The peacock wings (back 10180), a mirrored pair flapping in the air and folded on the ground, shedding
// feathers while the avatar moves.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class PeacockWingsRenderObject : public CustomAnimatedRenderObject {
public:
    PeacockWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool IsCustomAnimationVisible() override;

    std::vector<CL_Vec2<int32_t>> m_flapFrames;
    std::vector<CL_Vec2<int32_t>> m_foldedFrames;
};
