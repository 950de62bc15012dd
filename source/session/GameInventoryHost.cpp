// The inventory's answers from the game logic; see GameInventoryHost.h.
#include "source/session/GameInventoryHost.h"

#include "source/hud/InventoryLayout.h"
#include "source/session/GameLogicComponent.h"

bool GameInventoryHost::IsBigBackpack() const { return m_gameLogic.m_bigBackpack != 0; }

bool GameInventoryHost::IsTutorialRestricted() const { return m_gameLogic.IsTutorialRestricted(); }

bool GameInventoryHost::HasLocalPlayer() const { return m_gameLogic.GetLocalPlayer() != nullptr; }

std::string GameInventoryHost::GetInventoryTabFilter() const { return GetInventoryLayout().currentTab; }

std::string GameInventoryHost::GetInventorySearchFilter() const { return GetInventoryLayout().searchText; }
