// The battles' records: pet battle commands (type 33) and card battle commands (type 42) go to the
// process-wide battle lists while a world is shown; without one they change nothing.
#include "source/session/GameLogicComponent.h"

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
