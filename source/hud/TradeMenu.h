// The state of an open trade with another player, owned by the game logic: the trade window's
// interface entity and the item-pick mode it shares with the game logic. The HUD builds the window.
#pragma once

#include <cstdint>

class Entity;

class TradeMenu {
public:
    // Finds "TradeGUI" under "WorldSpecificGUI" under the root entity and keeps it (or null).
    void AttachTradeGUI();

    Entity* m_pTradeGUI = nullptr;
    int32_t m_itemPickMode = 0;
};
