// What item icons read of the running game, answered by the game logic: the local player's skin
// colour and country flag, the world renderer's colour cycle, the planter's and the compass's
// items, the inventory grid's icon scale, the fish weights and the pet pictures of the avatar
// renderer.
#pragma once

#include "source/items/ItemIconHost.h"

class GameLogicComponent;

class GameItemIconHost final : public ItemIconHost {
public:
    explicit GameItemIconHost(GameLogicComponent& gameLogic) : m_gameLogic(gameLogic) {}

    std::optional<uint32_t> GetLocalPlayerSkinColor() const override;
    Surface* GetLocalPlayerCountryFlag() const override;
    std::optional<float> GetColorCycleDegrees() const override;
    int32_t GetPlanterItemId() const override;
    int32_t GetTrackedItemId() const override;
    float GetInventoryIconScale() const override;
    int32_t GetFishPerfectWeight(int32_t itemId) const override;
    void DrawPetleoItem(int32_t itemId, CL_Vec2<float> position, float scale) override;

private:
    GameLogicComponent& m_gameLogic;
};
