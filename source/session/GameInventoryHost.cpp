// The inventory's answers from the game logic; see GameInventoryHost.h.
#include "source/session/GameInventoryHost.h"

#include "source/hud/InventoryLayout.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"
#include "source/avatar/NetAvatar.h"
#include "source/world/World.h"

// Answers each question of the inventory at the moment it is asked, from the game logic, the world
// or the inventory layout, and caches nothing, so two calls in a row may differ.
bool GameInventoryHost::IsBigBackpack() const { return m_gameLogic.m_bigBackpack != 0; }

bool GameInventoryHost::IsTutorialRestricted() const { return m_gameLogic.IsTutorialRestricted(); }

bool GameInventoryHost::HasLocalPlayer() const { return m_gameLogic.GetLocalPlayer() != nullptr; }

bool GameInventoryHost::LocalPlayerHasWorldLockAccess() const
{
    const NetAvatar* local = m_gameLogic.GetLocalPlayer();
    const World* world = m_gameLogic.GetWorld();
    // Without a local player or a world the answer is no. The lock is asked about m_userID, not
    // about the net id.
    return local && world && world->HasWorldLockAccess(local->m_userID);
}

void GameInventoryHost::UpdatePunchButtonIcon() { ::UpdatePunchButtonIcon(); }

std::string GameInventoryHost::GetInventoryTabFilter() const { return GetInventoryLayout().currentTab; }

std::string GameInventoryHost::GetInventorySearchFilter() const { return GetInventoryLayout().searchText; }
