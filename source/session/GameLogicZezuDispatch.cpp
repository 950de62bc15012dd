// The dispatcher of received zezu records: the steps taken for every record, the table of record
// types, the types handled here (avatar state, activity, character state, options, ping, team join,
// warp, tile highlight), the network warning, and the builders of the records the game logic sends.
#include "source/session/GameLogicComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BlinkComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/IAPManager.h"
#include "source/world/Tile.h"
#include "source/world/WorldClock.h"
#include "source/world/WorldRenderer.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr uint32_t kWarpZoom = 1000;
constexpr float kWarpZoomDefault = 10000.0f;
// A team number up to this one is announced by the team's name; a higher one means joining the
// game without a named team.
constexpr int32_t kLastTeam = 3;
// A share of the screen's height, so the sign keeps its place relative to the screen: on a screen
// 1040 high it is 80.
constexpr float kNetworkWarningDrop = 1.0f / 13.0f;

// A warp's sound, by +20.
constexpr const char* kWarpSounds[] = {"audio/door_open.wav", "audio/teleport.wav"};

// The ping answer and the session's note of a sent action both read the time here, so the two are
// on the same clock.
uint32_t ActiveTick() { return GetTick(GetTiming()); }

// Looked up again for each record sent, because the connection and its peer can change between
// sends. The result is null without an app, a connection or a peer, and SendRecord hands it on as
// it is.
ENetPeer* ServerPeer()
{
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    return connection ? connection->peer : nullptr;
}

}  // namespace

// Runs the steps common to all records first, then looks the type up in the table and calls the
// member function found there. Handlers return nothing, so a record that one of them drops looks
// the same here as one it applied. To handle a new type, add a row; a type without one still
// passes through the common steps.
void GameLogicComponent::HandleZezuPacket(ZezuUpdatePacket* packet)
{
    // Types the client handles; a type it only sends, one it does not list and every type of 46 or
    // more are ignored.
    static constexpr PacketHandler kHandlers[] = {
        {ZEZU_AVATAR_STATE, &GameLogicComponent::HandleAvatarStatePacket},
        {ZEZU_CALL_FUNCTION, &GameLogicComponent::HandleCallFunctionPacket},
        {ZEZU_TILE_CHANGE, &GameLogicComponent::HandleTileChangePacket},
        {ZEZU_WORLD_DATA, &GameLogicComponent::HandleWorldDataPacket},
        {ZEZU_TILE_UPDATE, &GameLogicComponent::HandleTileUpdatePacket},
        {ZEZU_TILE_UPDATES, &GameLogicComponent::HandleTileUpdatesPacket},
        {ZEZU_TILE_HIT, &GameLogicComponent::HandleTileHitPacket},
        {ZEZU_INVENTORY, &GameLogicComponent::HandleInventoryPacket},
        {ZEZU_TREE_STATE, &GameLogicComponent::HandleWorldChangePacket},
        {ZEZU_INVENTORY_CHANGE, &GameLogicComponent::HandleInventoryChangePacket},
        {ZEZU_OBJECT_CHANGE, &GameLogicComponent::HandleObjectChangePacket},
        {ZEZU_LOCK_AREA, &GameLogicComponent::HandleWorldChangePacket},
        {ZEZU_ITEM_DATABASE, &GameLogicComponent::HandleItemDatabasePacket},
        {ZEZU_PARTICLE_EFFECT, &GameLogicComponent::HandleParticleEffectPacket},
        {ZEZU_ACTIVITY_STATE, &GameLogicComponent::HandleActivityStatePacket},
        {ZEZU_ITEM_EFFECT, &GameLogicComponent::HandleItemEffectPacket},
        {ZEZU_CHARACTER_STATE, &GameLogicComponent::HandleCharacterStatePacket},
        {ZEZU_PING, &GameLogicComponent::HandlePingPacket},
        {ZEZU_TEAM_JOIN, &GameLogicComponent::HandleTeamJoinPacket},
        {ZEZU_GAME_MODE_EVENT, &GameLogicComponent::HandleGameModePacket},
        {ZEZU_AVATAR_WARP, &GameLogicComponent::HandleAvatarWarpPacket},
        {ZEZU_TILE_POINTING, &GameLogicComponent::HandleTilePointingPacket},
        {ZEZU_MECHANISM_EVENT, &GameLogicComponent::HandleMechanismPacket},
        {ZEZU_PET_BATTLE, &GameLogicComponent::HandlePetBattlePacket},
        {ZEZU_WORLD_NPC, &GameLogicComponent::HandleWorldNpcPacket},
        {ZEZU_ACTIVATED_TILES, &GameLogicComponent::HandleActivatedTilesPacket},
        {ZEZU_PARTICLE_EFFECT_V2, &GameLogicComponent::HandleParticleEffectV2Packet},
        {ZEZU_ITEM_LOCATOR, &GameLogicComponent::HandleItemLocatorPacket},
        {ZEZU_TILE_HIGHLIGHT, &GameLogicComponent::HandleTileHighlightPacket},
        {ZEZU_TRIBUTE_DATA, &GameLogicComponent::HandleTributePacket},
        {ZEZU_QUICK_SLOT_ITEM, &GameLogicComponent::HandleQuickSlotItemPacket},
        {ZEZU_PVE_NPC, &GameLogicComponent::HandlePveNpcPacket},
        {ZEZU_CARD_BATTLE, &GameLogicComponent::HandleCardBattlePacket},
        {ZEZU_AVATAR_OPTIONS, &GameLogicComponent::HandleAvatarOptionsPacket},
    };

    // Comes before the lookup so that the watcher also sees records whose type has no handler.
    m_packetWatcher.OnZezuPacket(*packet);
    // Any record answers whatever the client was waiting for.
    m_sessionPlace.NoteServerAnswered();
    // Comes before the handler, so the world it tests for is the one held before this record: a
    // world-data record that brings the first world does not release the order at this point.
    ReportPendingPurchase();
    // The first matching row wins, so a second row for the same type would never be reached. Two
    // types may share a handler, as tree state and lock area do; that handler then tells them
    // apart by packetType.
    const auto handler = std::find_if(std::begin(kHandlers), std::end(kHandlers),
                                      [packet](const PacketHandler& entry) { return entry.type == packet->packetType; });
    if (handler != std::end(kHandlers))
        (this->*handler->handle)(packet);
    // A world entered (after a world change or a reconnect): a purchase history still awaited is asked again.
    if (packet->packetType == ZEZU_WORLD_DATA) {
        if (IAPManager* manager = GetIAPManager())
            manager->OnWorldEntered();
    }
}

void GameLogicComponent::HandleAvatarStatePacket(ZezuUpdatePacket* packet)
{
    // A state for a net id the registry does not hold is dropped silently.
    if (NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID))
        avatar->ApplyStatePacket(*packet);
}

void GameLogicComponent::HandleActivityStatePacket(ZezuUpdatePacket* packet)
{
    // Unlike the avatar state above, this one is ignored while no world is held, even if the
    // avatar could be found.
    if (!m_pWorld)
        return;
    // The record's fields are shared between types: tileX holds the activity state here, not a
    // column.
    if (NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID))
        avatar->StoreActivityState(packet->tileX);
}

void GameLogicComponent::HandleCharacterStatePacket(ZezuUpdatePacket* packet)
{
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);
    if (!avatar)
        return;
    // Every avatar takes the state, but the two ranges below belong to the game logic and follow
    // the local player alone. Without the check that comes next, another player's record would
    // overwrite them.
    avatar->SetCharacterState(*packet);
    if (avatar != m_pLocalPlayer)
        return;
    // The byte is unsigned on the wire and offset by 128 so that it can express a reduction too:
    // 128 gives 0, 131 gives 3 and 125 gives -3. The result lies between -128 and 127.
    m_extraPunchRange = static_cast<int32_t>(packet->byte3) - 128;
    m_extraBuildRange = static_cast<int32_t>(packet->byte2) - 128;
}

void GameLogicComponent::HandleAvatarOptionsPacket(ZezuUpdatePacket* packet)
{
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);
    // The pointer is null when the record carries no extra data, so it must be tested along with
    // the length before the first byte is read.
    const uint8_t* extra = GetExtraData(packet);
    // Flag 0x8 with a length of 0 carries no option byte either.
    if (!avatar || !extra || packet->extraDataLength == 0)
        return;
    avatar->SetAbilityByte(extra[0]);
}

// Answers at once with a record of its own type. It goes out through SendRecord and not SendPing,
// so it is not noted as an action that awaits the server.
void GameLogicComponent::HandlePingPacket(ZezuUpdatePacket* packet)
{
    ZezuUpdatePacket answer = MakeZezuPacket(ZEZU_PING_ANSWER);
    answer.value = static_cast<int32_t>(ActiveTick());
    // The challenge arrives in value, but its answer leaves in targetNetID, because value already
    // carries the client's tick. The casts only move between signed and unsigned fields.
    answer.targetNetID = static_cast<int32_t>(PingChallengeAnswer(static_cast<uint32_t>(packet->value)));
    answer.posX = GetPunchRangePixels();
    answer.posY = GetBuildRangePixels();
    // The ping is answered even before a local player exists; these four fields then stay as
    // MakeZezuPacket left them.
    if (m_pLocalPlayer) {
        // In this record netID carries the player's state flags, and the speed fields carry the
        // gravity and the top speed, not a current motion.
        answer.netID = static_cast<int32_t>(m_pLocalPlayer->m_stateFlags);
        answer.byte2 = m_pLocalPlayer->m_stateByte;
        answer.speedX = m_pLocalPlayer->m_gravity;
        answer.speedY = m_pLocalPlayer->m_maxSpeed;
    }
    SendRecord(answer);
}

void GameLogicComponent::HandleTeamJoinPacket(ZezuUpdatePacket* packet)
{
    // -1 stands for no player, so it is turned away before the registry is asked.
    if (packet->netID == -1)
        return;
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);
    if (!avatar)
        return;
    const int32_t team = packet->tileX;
    avatar->m_battleTeam = static_cast<uint8_t>(team);
    avatar->ResetPartyMarker();
    avatar->m_battleFlag = 255;
    const bool local = avatar == m_pLocalPlayer;
    std::string text;
    // With kLastTeam at 3, team 2 gives "You joined the", the team's name and "!", while team 4
    // gives "You joined the game!". Other players' names take the place of "You".
    if (team > kLastTeam)
        text = local ? "You joined the game!" : avatar->GetName() + " joined the game!";
    else
        text = (local ? std::string("You") : avatar->GetName()) + " joined the " + GetTeamName(team, true) + "!";
    ConsoleLogAddText(text);
}

// Moves the avatar by calling functions registered on its entity with variant lists, so the order
// and type of each list's values must match what the registered function expects.
void GameLogicComponent::HandleAvatarWarpPacket(ZezuUpdatePacket* packet)
{
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);
    if (!avatar)
        return;
    VariantList position = VariantListFromOne(VariantFromVector2({packet->posX, packet->posY}));
    avatar->GetFunctionComponent()->GetFunction("OnSetPos")->Call(&position);
    // Only the local player's warp touches the camera; another avatar's warp must leave this
    // player's view alone.
    if (avatar == m_pLocalPlayer) {
        VariantList zoom = VariantListFromTwo(VariantFromFloat(kWarpZoomDefault), VariantFromUint32(kWarpZoom));
        GetFunction("OnZoomCamera")->Call(&zoom);
    }
    VariantList freeze = VariantListFromOne(VariantFromUint32(0));
    avatar->GetFunctionComponent()->GetFunction("OnSetFreezeState")->Call(&freeze);
    // The value comes from the server and indexes the array, so both ends are checked: 0 plays the
    // door, 1 the teleport, and -1 or 2 plays nothing. The size is cast to keep the comparison
    // signed.
    if (packet->value >= 0 && packet->value < static_cast<int32_t>(std::size(kWarpSounds)))
        PlayPositionedSound({packet->posX, packet->posY}, kWarpSounds[packet->value]);
}

// Pairs with NoteServerAnswered in HandleZezuPacket: this notes when the client began to wait, and
// the next record of whatever type ends the wait.
void GameLogicComponent::MarkFirstActionTick() { m_sessionPlace.NoteActionSent(ActiveTick()); }

void GameLogicComponent::SendPing()
{
    SendRecord(MakeZezuPacket(ZEZU_PING));
    MarkFirstActionTick();
}

void GameLogicComponent::RequestPurchaseReport()
{
    // A flag and not a count: several requests before the next record lead to one report.
    m_purchaseReportPending = 1;
    // The ping only asks the server for a record to send the order after; a server that sends none
    // leaves the order for the next record, not the session dropped as unanswered.
    SendRecord(MakeZezuPacket(ZEZU_PING));
}

// Called for each received record, so the usual case is the early return. While no world is held
// the flag stays set, and a later record tries again.
void GameLogicComponent::ReportPendingPurchase()
{
    if (!m_purchaseReportPending || !m_pWorld)
        return;
    if (App* app = GetExistingApp())
        app->SendPendingOrder();
    m_purchaseReportPending = 0;
}

void GameLogicComponent::SetNetworkWarning(bool show)
{
    // Acts only on a change of state, so repeated calls with the same value neither stack up signs
    // nor search the entity tree.
    if ((m_networkWarningShown != 0) == show)
        return;
    m_networkWarningShown = show ? 1 : 0;
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    if (!show) {
        root->RemoveEntitiesByNameNow("NetworkWarning");
        return;
    }
    Entity* menu = root->GetEntityByName("GameMenu");
    Entity* bux = root->GetEntityByName("BuxEnt");
    if (!menu || !bux)
        return;
    // The sign hangs below the BuxEnt entity, moved by a share of the screen's height; the
    // horizontal position is unchanged.
    const CL_Vec2<float> position = bux->GetPos2D() + CL_Vec2<float>(0.0f, GetScreenHeightF() * kNetworkWarningDrop);
    Entity* warning = CreateOverlayEntity(menu, "NetworkWarning", "interface/large/network.hxtex", position.x, position.y);
    if (!warning)
        return;
    SetAlignmentEntity(warning, kAlignCenter);
    warning->AddComponent(CreateBlinkComponent());
}

// The common way out for the records built here. It sends exactly kZezuPacketSize bytes, so a
// record that needs extra data cannot go through it. The reliable flag makes ENet resend a lost
// packet and keep the order within its channel.
void GameLogicComponent::SendRecord(const ZezuUpdatePacket& packet, ServerMessageFrom from)
{
    SendPacketRaw(NET_MESSAGE_ZEZU_PACKET, &packet, kZezuPacketSize, nullptr, ServerPeer(), ENET_PACKET_FLAG_RELIABLE,
                  from);
}

void GameLogicComponent::SendItemActivateRequest(int32_t itemID)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_ITEM_ACTIVATE);
    packet.value = itemID;
    SendRecord(packet);
}

void GameLogicComponent::SendTileActivateRequest(const Tile* tile)
{
    // Only the tile's coordinates are sent, never the pointer, so the tile need not outlive the
    // call; a null tile sends nothing.
    if (!tile)
        return;
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TILE_ACTIVATE);
    packet.tileX = tile->m_x;
    packet.tileY = tile->m_y;
    SendRecord(packet);
}

void GameLogicComponent::SendTileStepReport(const Tile* tile, int32_t value)
{
    if (!tile)
        return;
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TILE_STEP);
    packet.tileX = tile->m_x;
    packet.tileY = tile->m_y;
    packet.value = value;
    SendRecord(packet);
}

void GameLogicComponent::SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                            const CL_Vec2<float>& second, int32_t value40, int32_t value44,
                                            int32_t value48)
{
    // Shares its layout with SendPveNpcAction through MakeNpcActionRecord; only the type differs,
    // so a change to the builder affects both.
    SendRecord(MakeNpcActionRecord(ZEZU_WORLD_NPC, byte3, byte2, byte1, first, second, value40, value44, value48));
}

void GameLogicComponent::SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                          const CL_Vec2<float>& second, int32_t value40, int32_t value44,
                                          int32_t value48)
{
    SendRecord(MakeNpcActionRecord(ZEZU_PVE_NPC, byte3, byte2, byte1, first, second, value40, value44, value48));
}

// The numbers in the parameter names are byte offsets in the record: 20 is value, 40 is valueF2,
// 44 is tileX and 48 is tileY.
void GameLogicComponent::SendPetBattleAction(uint8_t byte3, int32_t value44, int32_t netID, int32_t targetNetID,
                                             int32_t value48, int32_t value20, int32_t value40)
{
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_PET_BATTLE);
    packet.byte3 = byte3;
    packet.tileX = value44;
    packet.netID = netID;
    packet.targetNetID = targetNetID;
    packet.tileY = value48;
    packet.value = value20;
    // Copies the integer's bits into the float field unchanged. An assignment would convert the
    // number instead: 1 would become 1.0f, whose bits read back as the integer 0x3F800000.
    std::memcpy(&packet.valueF2, &value40, sizeof(value40));
    SendRecord(packet);
}

void GameLogicComponent::HandleTileHighlightPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld || !m_pWorldRenderer)
        return;
    TileHighlight& highlight = m_pWorldRenderer->GetTileHighlight();
    // The deadline is renewed by every record, including one without a list, so the server can
    // prolong the highlight without sending the tiles again.
    highlight.Set(packet->netID, GetWorldTick() + TileHighlight::kLifeMs);
    // Without extra data the earlier list stays.
    const uint8_t* extra = GetExtraData(packet);
    size_t offset = 0;
    // A list refused is logged and leaves the one before.
    if (extra && packet->extraDataLength > 0)
        (void)highlight.ReadTiles(extra, packet->extraDataLength, &offset);
}
