// The caldron cannon (back 11314), the candy cane scythe (hand 10498), the capuchin leash (hand
// 10064, a pet) and the cardboard Nessie (feet 10688).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// A cannon whose barrel cycles four cells and bounces while punching; after 5 s of standing an
// effect rises from it (its idle clock is the record's m_caldronCannonValue).
class CaldronCannonRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_idleEffectHandle{-1, 960};
    };

    CaldronCannonRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

// A scythe that keeps the hand slot's emitter (601) running, bursting faster while the avatar moves;
// the scythe's own punch (111) shows it in place of the held item.
class CandyCaneScytheRenderObject : public GenericAvatarRenderObject {
public:
    CandyCaneScytheRenderObject();

    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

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

// A cardboard sea monster the avatar rides, with a ripple on the ground, a wake (682) while it moves
// on the ground and a splash when it lands; the record's m_cardboardNessie* fields hold the wake's
// slot and the splash latch.
class CardboardNessieRenderObject : public GenericAvatarRenderObject {
public:
    CardboardNessieRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_standCells;
    std::vector<ItemCell> m_moveCells;
    std::vector<ItemCell> m_rippleStillCells;
    std::vector<ItemCell> m_rippleMoveCells;
    SurfaceAnim* m_rippleTexture = nullptr;
};
