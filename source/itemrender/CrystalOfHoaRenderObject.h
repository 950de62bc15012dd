// The crystal of Hoa (hat 11244), the Christmas tree sword (hand 10402) and the cute mutant pets
// (hand 11078, 11080, 11082).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class PetRenderData;
class SurfaceAnim;

// A hat that leaves its effect (896) on each new solid tile the avatar walks onto, at the middle of
// the tile's top.
class CrystalOfHoaRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_stepHandle{-1, 896};
        // The tile the effect was last placed on, by its place in the map ((-1, -1): none yet).
        CL_Vec2<int32_t> m_lastTile{-1, -1};
    };

    CrystalOfHoaRenderObject();

    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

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
