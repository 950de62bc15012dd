// The rocket boots (feet item 10890).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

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
