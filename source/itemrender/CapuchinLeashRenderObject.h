// The capuchin leash (hand 10064, a pet).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A monkey companion drawn from its own sheet at the pet's position: waiting after 5 s of rest, a
// longer wait after 7 s, falling, jumping, walking and punching with its owner.
class CapuchinLeashRenderObject : public GenericAvatarRenderObject {
public:
    CapuchinLeashRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    void Update() override {}
    void RenderPet() override;
    bool HasPet() override { return true; }

    std::vector<ItemCell> m_idleCells;
    std::vector<ItemCell> m_waitCells;
    std::vector<ItemCell> m_walkCells;
    std::vector<ItemCell> m_fallCells;
    std::vector<ItemCell> m_jumpCells;
    std::vector<ItemCell> m_punchCells;
    std::vector<ItemCell> m_longWaitCells;
    SurfaceAnim* m_petTexture = nullptr;
};
