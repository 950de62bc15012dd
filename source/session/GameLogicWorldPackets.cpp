// The records that bring the server's world to the client and change it: the world-data record
// loaded into a new world, the tile, tree, object and lock records applied to the held world, the
// PvE records handed to the PvE manager, and the local player's tile-change request.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/RepositoryPath.h"
#include "engine/core/Entity.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/platform/SystemTime.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerTribute.h"
#include "source/items/ServerDataCache.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/InputMenu.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/LoadingMessage.h"
#include "source/hud/TouchControls.h"
#include "source/session/ENetClient.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/PveNpcManager.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"

#include <enet/enet.h>

#include <memory>

namespace {

// How long the interface holds after a world arrives.
constexpr uint32_t kInterfaceHoldAfterWorldMs = 6500;
// The damage of a punch applied locally in offline mode.
// The largest world record read. A world's grid is at most 65,025 tiles of a few bytes each, half a
// megabyte; 16 MiB leaves room for every extra a real world carries many times over. A bigger
// record would hold the game thread for seconds while it is read, and is refused unread.
constexpr uint32_t kMaxWorldRecordBytes = 16 * 1024 * 1024;
constexpr int32_t kOfflinePunchDamage = 1;
// What a tree state record's +8 says besides a fruit time: the tree was hit, or harvested.
constexpr int32_t kTreeDamaged = 1;
constexpr int32_t kTreeHarvested = -1;

// The settings that ask for a value to be sent with the next world, in sending order.
struct SendWithNextWorld {
    const char* setting;
    void (*send)();
};
constexpr SendWithNextWorld kSendWithNextWorld[] = {
    {"sendSkinColor", &SendSkinColor},
    {"sendRoleSkin", &SendRoleSkin},
    {"sendRoleIcon", &SendRoleIcon},
};

// Half the round trip to the server, the time the server's clock value took to arrive.
uint32_t HalfRoundTripMs()
{
    App* app = GetExistingApp();
    const ENetClient* connection = app ? app->GetENetClient() : nullptr;
    return connection && connection->peer ? connection->peer->roundTripTime / 2 : 0;
}

}  // namespace

void GameLogicComponent::HandleWorldDataPacket(ZezuUpdatePacket* packet)
{
    if (GetExtraData(packet) && packet->extraDataLength > kMaxWorldRecordBytes) {
        LogError("A world record of %u bytes is refused (at most %u are read); the current world stays",
                 packet->extraDataLength, kMaxWorldRecordBytes);
        return;
    }
    // Only a server that accepted the session's logon brings its world: what comes while its flow
    // finds the server was sent by a connection the client has left, and what comes before the accept
    // is not the flow's outcome; either must leave the flow (and its screen, or the world a move keeps)
    // as it is.
    if (!m_sessionPlace.Takes(SessionInput::kShown)) {
        LogMessage("A world that comes while the session is %s is not loaded",
                   SessionStateName(m_sessionPlace.GetState()));
        return;
    }
    KillConnectMenu(ConnectScreenGivesWayTo::kTheWorld);
    if (GetExistingApp())
        GenericDialogClose(nullptr, false, false);
    m_musicOverride = 0;
    // A world that arrives before the in-game interface exists has nowhere to be played.
    Entity* root = GetEntityRoot();
    if (!root || !root->GetEntityByName("ConsoleLogParent")) {
        LogMessage("A world arrived while the game's interface does not exist; it is not loaded");
        return;
    }
    KillLoadingMessage();
    // Keys held through the switch would keep the player walking; the server knows nothing of them.
    if (ArcadeInputComponent* input = GetArcadeInputComponent())
        input->ReleaseAllKeys(false);
    // The server's clock in milliseconds at +44.
    m_serverTimeBase = static_cast<uint32_t>(packet->tileX) + HalfRoundTripMs();
    m_serverTimeStamp = GetTickCountMs();
    m_serverTimeNow = static_cast<int32_t>(m_serverTimeBase);
    const uint32_t loadStart = GetTickCountMs();

    // The world is read before the current one goes: a refused blob leaves the player in the world
    // they are in.
    auto world = std::make_unique<World>();
    world->m_worldDataValue = static_cast<uint32_t>(packet->value);
    const uint8_t* extra = GetExtraData(packet);
    if (!world->LoadFromMem(extra, extra ? packet->extraDataLength : 0, kFormClient)) {
        LogError("The world from the server could not be read; the current world stays");
        return;
    }
    CreateWorld(std::move(world));
    m_sessionPlace.Take(SessionInput::kShown);
    m_pWorldRenderer->OnWorldLoaded();
    m_textManager.OnWorldLoaded();
    if (IsExtendedServerProtocol()) {
        LayoutTouchControls();
        RefreshInventoryUI();
    }

    App* app = GetExistingApp();
    if (app) {
        for (const SendWithNextWorld& entry : kSendWithNextWorld) {
            Variant* setting = app->GetVar(entry.setting);
            if (setting->GetUint32() == 0)
                continue;
            entry.send();
            setting->SetUint32(0);
        }
    }
    m_interfaceHoldDeadline = static_cast<int32_t>(GetTick(GetTiming()) + kInterfaceHoldAfterWorldMs);
    LogMessage("Took %d ms to perform map load and processing - (%s, line %d)",
               static_cast<int32_t>(GetTickCountMs() - loadStart), RepositoryPath(__FILE__), __LINE__);
    if (app)
        app->SendPendingOrder();
}

void GameLogicComponent::HandleWorldChangePacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    Tile* tree = packet->packetType == ZEZU_TREE_STATE ? m_pWorld->GetTileMap()->GetTile(packet->tileX, packet->tileY)
                                                       : nullptr;
    if (tree && packet->targetNetID == kTreeDamaged)
        PlayPositionedSound(tree->GetPixelPos(), "audio/wood_damage.wav");
    if (tree && packet->targetNetID == kTreeHarvested) {
        if (NetAvatar* harvester = m_netObjectManager.GetObjectByNetID(packet->netID))
            harvester->OnTreeHarvested(tree);
    }
    if (m_pWorld->ApplyZezuPacket(*packet) || packet->packetType != ZEZU_TREE_STATE)
        return;
    LogMessage("Error handling tree state change");
}

void GameLogicComponent::HandlePveNpcPacket(ZezuUpdatePacket* packet)
{
    if (m_pWorld && m_pPveNpcManager)
        m_pPveNpcManager->OnPveNpcPacket(*packet);
}

void GameLogicComponent::SendTileChangeRequest(const Tile* tile, int32_t item, bool withValue, float value)
{
    if (!m_pLocalPlayer || !tile)
        return;
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TILE_CHANGE);
    packet.tileX = tile->m_x;
    packet.tileY = tile->m_y;
    packet.value = item;
    if (withValue) {
        if (!IsExtendedServerProtocol())
            return;
        packet.valueF = value;
    }
    packet.posX = m_pLocalPlayer->m_pos.x;
    packet.posY = m_pLocalPlayer->m_pos.y;
    if (m_pLocalPlayer->m_bFacingLeft)
        packet.flags |= kZezuFlagFacingLeft;
    if (!m_offlineMode) {
        SendRecord(packet);
        return;
    }
    if (!m_pWorld)
        return;
    const ItemInfo* info = GetItemInfoManager()->GetItemOrFallback(item);
    if (info && info->type != 0) {
        m_pWorld->ApplyZezuPacket(packet);
        return;
    }
    if (Tile* target = m_pWorld->GetTileMap()->GetTile(tile->m_x, tile->m_y))
        target->ApplyHit(kOfflinePunchDamage, 0, 0);
}

void GameLogicComponent::HandleItemDatabasePacket(ZezuUpdatePacket* packet)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    // Read only from a server that accepted the logon: one read before would be checked, and the game
    // entered, for a server that never let the player in.
    if (!m_sessionPlace.Takes(SessionInput::kItemDatabase)) {
        LogMessage("An item database that comes while the session is %s is not read",
                   SessionStateName(m_sessionPlace.GetState()));
        return;
    }
    const std::string path = app->GetCacheFilePath("items.dat");
    const ServerDataReceipt receipt =
        ReceiveItemDatabase(*GetItemInfoManager(), GetExtraData(packet), packet->extraDataLength, packet->value,
                            GetAnnouncedItemsHash(), path, &MakeWayForItemRecords);
    if (receipt == ServerDataReceipt::kRefused) {
        LogError("The item database from the server could not be read; the current one stays");
        return;
    }
    // A cache that cannot be written is reported; the database is in use, and reconnecting would
    // only fetch it again and fail the same way.
    if (receipt == ServerDataReceipt::kCacheWriteFailed)
        ConsoleLogPrintf("Error writing %s. Out of storage space? Who knows what's going to happen now!", path.c_str());
    CheckItemFiles();
}

void GameLogicComponent::HandleTributePacket(ZezuUpdatePacket* packet)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    const std::string path = app->GetCacheFilePath("player_tribute.dat");
    const ServerDataReceipt receipt =
        ReceivePlayerTribute(*GetPlayerTribute(), GetExtraData(packet), packet->extraDataLength, path);
    if (receipt == ServerDataReceipt::kCacheWriteFailed)
        ConsoleLogPrintf("Error writing %s. Out of storage space? Who knows what's going to happen now!", path.c_str());
}
