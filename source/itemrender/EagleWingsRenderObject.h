// The eagle wings (back 11350), the egg champion cape (back 9446), the Emergon pet (7754) and the
// evil robotic aura (7104).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

// Two mirrored wings behind the avatar, flapping by time on the ground and following the avatar's
// wing position in the air, with two trails (987) and a jump emitter (988).
class EagleWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_trailEmitterA{-1, 987};
        EmitterHandle m_trailEmitterB{-1, 987};
        EmitterHandle m_jumpEmitter{-1, 988};
    };

    EagleWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_wingTexture = nullptr;
};

// A cape whose cells follow the avatar's motion (the record's lists), with a front cell over the body.
class EggChampionCapeRenderObject : public GenericAvatarRenderObject {
public:
    explicit EggChampionCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    // The first cell of the first list, one row down.
    ItemCell m_frontCell;
};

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

// The robotic aura with its own effect (116) and palette.
class EvilRoboticAuraRenderObject : public RoboticAuraRenderObject {
public:
    EvilRoboticAuraRenderObject();

    const std::vector<uint32_t>& GetAuraColors() const override;
};
