// The scoreboard's answers from the game logic; see GameTeamGameView.h.
#include "source/session/GameTeamGameView.h"

#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/hud/InventoryLayout.h"
#include "source/session/GameLogicComponent.h"

int32_t GameTeamGameView::GetLocalPlayerNetId() const
{
    const NetAvatar* player = m_gameLogic.GetLocalPlayer();
    // -1 is the same "no player" id that the team join handler rejects.
    return player ? player->m_netID : -1;
}

// Both outputs are written only when the result is true.
bool GameTeamGameView::GetPlayer(int32_t netId, TeamGamePlayer* player, std::string* name) const
{
    const NetAvatar* avatar = m_gameLogic.GetNetObjectManager()->GetObjectByNetID(netId);
    // An avatar awaiting removal can still be registered, but counts as gone.
    if (!avatar || avatar->m_bMarkedForRemoval)
        return false;
    *player = {avatar->m_netID, avatar->m_battleTeam, avatar->m_battleScore};
    *name = avatar->GetName();
    return true;
}

float ScoreboardTitleY()
{
    const InventoryLayout& layout = GetInventoryLayout();
    // With a margin of 10 and a slot of 60 the row is 80; buttons of 50 then put the title 180
    // above the panel's top.
    const float iconRowHeight = 2.0f * layout.buttonMarginY + layout.slotSize;
    return InventoryPanelTopY() - 2.0f * layout.actionButtonHeight - iconRowHeight;
}
