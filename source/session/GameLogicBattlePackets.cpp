// The battles' records: pet battle commands (type 33) and card battle commands (type 42) go to the
// process-wide battle lists while a world is shown; without one they change nothing. And the card
// battle's dialog, which the server sends as a call and the client shows with its turn clock.
#include "source/session/GameLogicComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/dialogs/GenericDialog.h"
#include "source/items/DialogTurnClock.h"
#include "source/items/PetBattleList.h"
#include "source/items/PvpCardBattleList.h"
#include "source/session/ZezuUpdatePacket.h"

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
    CreateDialogWithClock(root ? root->GetEntityByName("GUI") : nullptr, list->Get(0).GetString());
}
