// What the inventory asks of the game, answered by the game logic: the big-backpack switch of the
// logon, the tutorial restriction, whether a local player exists and whether the world's lock lets
// it in. The world's alternative-fist flag and the touch controls' punch button are answered as
// outside a world until the world model and the HUD give the answers; the tab and the search text
// are the inventory panel's.
#pragma once

#include "source/items/InventoryHost.h"

#include <string>

class GameLogicComponent;

class GameInventoryHost final : public InventoryHost {
public:
    explicit GameInventoryHost(const GameLogicComponent& gameLogic) : m_gameLogic(gameLogic) {}

    bool IsBigBackpack() const override;
    bool IsTutorialRestricted() const override;
    bool WorldHasAltFistFlag() const override { return false; }
    bool HasLocalPlayer() const override;
    bool LocalPlayerHasWorldLockAccess() const override;
    // The touch controls' punch button follows the first quick slot.
    void UpdatePunchButtonIcon() override;
    std::string GetInventoryTabFilter() const override;
    std::string GetInventorySearchFilter() const override;

private:
    const GameLogicComponent& m_gameLogic;
};
