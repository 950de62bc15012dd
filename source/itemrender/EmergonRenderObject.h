// The Emergon pet (7754).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

// A pet drawn at the pet's place from its own sheet; under the twin hat a second one trails behind.
class EmergonRenderObject : public GenericAvatarRenderObject {
public:
    EmergonRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    void Update() override {}
    void RenderPet() override;
    bool HasPet() override { return true; }

    std::vector<ItemCell> m_idleCells;
    std::vector<ItemCell> m_punchCells;
    SurfaceAnim* m_petSurface = nullptr;
};
