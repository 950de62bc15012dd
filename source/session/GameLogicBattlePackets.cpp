// The battles' records: pet battle commands (type 33) and card battle commands (type 42) go to the
// process-wide battle lists while a world is shown; without one they change nothing. The card
// battle's dialog, which the server sends as a call and the client shows with its turn clock. And
// the battles' bars and HUD drawn over the world (the world drawing draws the pets among its avatars).
#include "source/session/GameLogicComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/PauseMenu.h"
#include "source/items/DialogTurnClock.h"
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/items/PvpCardBattle.h"
#include "source/items/PvpCardBattleList.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldCamera.h"

void GameLogicComponent::HandlePetBattlePacket(ZezuUpdatePacket* packet)
{
    if (m_pWorld)
        ::HandlePetBattlePacket(*packet, GetExtraData(packet), packet->extraDataLength);
}

void GameLogicComponent::HandleCardBattlePacket(ZezuUpdatePacket* packet)
{
    if (m_pWorld)
        HandlePvpCardBattlePacket(*packet, GetExtraData(packet), packet->extraDataLength);
}

void GameLogicComponent::HandleCardBattleDialogRequest(VariantList* list)
{
    if (!list)
        return;
    // The battle's dialog replaces a server dialog that a modal menu check would otherwise refuse.
    if (IsModalMenuOpen())
        GenericDialogClose(nullptr, false, false);
    Entity* root = GetEntityRoot();
    KillPauseMenu(root ? root->GetEntityByName("PauseMenu") : nullptr);
    CreateDialogWithClock(root ? root->GetEntityByName("GUI") : nullptr, list->Get(0).GetString());
}

void GameLogicComponent::DrawBattles()
{
    WorldCamera* camera = GetWorldCamera();
    if (!camera)
        return;
    for (const std::unique_ptr<PvpCardBattle>& battle : GetPvpCardBattles())
        battle->DrawHealthBars(*camera);
    if (!m_pLocalPlayer || m_pLocalPlayer->m_petBattleID < 0)
        return;
    if (const PetBattle* battle = FindPetBattle(m_pLocalPlayer->m_petBattleID)) {
        // Until the HUD lays the inventory panel out, it starts at 0.7 of the screen's height.
        const float inventoryTop = GetInventoryLayout().inventoryTopOnScreen;
        battle->DrawHud(*camera, inventoryTop > 0.0f ? inventoryTop : 0.7f * static_cast<float>(GetScreenHeight()));
    }
}
