// One of the four tool slots on top of the inventory panel ("Tool0" to "Tool3"): draws the item of
// its quick slot and puts it in hand when tapped; a tap on slot 0 while its item is in hand switches
// between the fist and the wrench (or the alternative fist). During a pet battle the slots show the
// player's three abilities and the swap action with their cool-downs, and a tap chooses one for the
// server. Registers as "ToolSelect". Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"
#include "source/hud/ItemSlotBindings.h"

#include <cstdint>
#include <memory>

class PetBattle;
class VariantList;
struct PetBattleSide;

class ToolSelectComponent : public EntityComponent {
public:
    ToolSelectComponent();
    // The slot index comes from the entity's name ("Tool2" reads 2; no number reads 0).
    void OnAdd(Entity* entity) override;

    int32_t GetSlotIndex() const { return m_slotIndex; }
    void OnRender(VariantList* list);
    void OnTouchStart(VariantList* list);

private:
    // The pet battle the local player fights in and the player's side; false outside one.
    static bool FindLocalBattle(PetBattle** battle, PetBattleSide** side);
    void RenderBattleSlot(const PetBattleSide& side, CL_Vec2<float> at, uint32_t color);
    void ChooseBattleSlot(PetBattle& battle, PetBattleSide& side);
    void UseQuickSlot();

    ItemSlotBindings m_slot;
    int32_t m_slotIndex = 0;
};

std::unique_ptr<ToolSelectComponent> MakeToolSelectComponent();
