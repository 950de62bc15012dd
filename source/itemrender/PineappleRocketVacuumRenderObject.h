// Two more items of the pineapple family: the rocket boots (feet item 10890), which draw both boots
// with an idle animation that starts 200 ms after the avatar stops and fire a thruster drawn behind
// the avatar while it moves sideways; and the pet superhero (hand item 9654), a pet drawn at the
// avatar's pet position that strikes a pose and fires at the punch target with punch effect 12.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class PineappleRocketVacuumRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The tick the avatar came to a stand at; 0 while it moves.
        uint32_t standSinceTick = 0;
        // The particle manager's slot of the thruster, -1 for none.
        EmitterHandle thrusterSlot;
    };

    PineappleRocketVacuumRenderObject();

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class PineappleSuperheroRenderObject : public GenericAvatarRenderObject {
public:
    PineappleSuperheroRenderObject(int32_t clothingSlot, int32_t itemId);

    void Init() override;
    void Update() override {}
    void RenderPet() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    bool HasPet() override { return true; }

    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    SurfaceAnim* m_petSurface = nullptr;
};
