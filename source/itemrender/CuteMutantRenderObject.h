// The cute mutant pets (hand 11078, 11080, 11082).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

class PetRenderData;
class SurfaceAnim;

// Three pets held in the hand slot and drawn beside the avatar from a pet sheet of their own; with
// the twin hat a second one follows the avatar's own moves.
class CuteMutantRenderObject : public GenericAvatarRenderObject {
public:
    explicit CuteMutantRenderObject(int32_t itemId);

    void Init() override;
    void RenderPet() override;
    bool HasPet() override { return true; }

    void BuildCells();
    // Beside the pet toward the way it faces, or back toward the owner while it stands behind them.
    using GenericAvatarRenderObject::GetPetOffset;
    CL_Vec2<float> GetPetOffset(const PetRenderData& pet) const;
    void DrawSecondPet(PetRenderData& pet);

    SurfaceAnim* m_petTexture = nullptr;
    std::vector<ItemCell> m_idleCells;
    std::vector<ItemCell> m_walkCells;
    std::vector<ItemCell> m_jumpCells;
    std::vector<ItemCell> m_fallCells;
    std::vector<ItemCell> m_punchCells;
};
