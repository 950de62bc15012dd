// What the team game's scoreboard reads of the running game, answered by the game logic: the local
// player and the world's players by net id through its registry.
#pragma once

#include "source/items/TeamGameState.h"

class GameLogicComponent;

class GameTeamGameView final : public TeamGameView {
public:
    explicit GameTeamGameView(GameLogicComponent& gameLogic) : m_gameLogic(gameLogic) {}

    int32_t GetLocalPlayerNetId() const override;
    bool GetPlayer(int32_t netId, TeamGamePlayer* player, std::string* name) const override;

private:
    GameLogicComponent& m_gameLogic;
};

// Where the scoreboard's title line lies: above the inventory panel by two HUD buttons and the
// height of an icon row.
float ScoreboardTitleY();
