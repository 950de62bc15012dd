// The Christmas tree sword (hand 10402).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

// A sword whose blade alternates two cells; while the avatar punches a glow charges for two seconds,
// bursts a star (563) and stays dark for the next two. The charge and glow are the record's
// m_christmasTreeSwordValue1 and Value2.
class ChristmasTreeSwordRenderObject : public GenericAvatarRenderObject {
public:
    ChristmasTreeSwordRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::vector<ItemCell> m_swordCells;
    SurfaceAnim* m_particleSurface = nullptr;
};
