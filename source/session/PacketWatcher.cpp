// The received-packet log.
#include "source/session/PacketWatcher.h"

#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"


void PacketWatcher::OnZezuPacket(const ZezuUpdatePacket& packet)
{
    if (!enabled)
        return;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool afternoon = false;
    if (GameLogicComponent* gameLogic = GetGameLogic())
        gameLogic->GetServerClock(&hour, &minute, &second, &afternoon);
    ConsoleLogPrintf("%d:%d: %s%d", hour, minute, "REC: ", static_cast<int>(packet.packetType));
}
