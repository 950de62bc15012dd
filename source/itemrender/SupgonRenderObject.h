// The supgon (face 7748).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

// Keeps the pet's cells apart from the worn item's: the two lists below index the pet sheet.
class SupgonRenderObject : public GenericAvatarRenderObject {
public:
    SupgonRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    // The empty override keeps the base class's Update from running for this item.
    void Update() override {}
    bool HasPet() override { return true; }
    void RenderPet() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // Stops any effect still in the face slot before the first update.
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::vector<ItemCell> m_idleFrames;
    std::vector<ItemCell> m_punchFrames;
    SurfaceAnim* m_pPetSurface = nullptr;
};
