// The game session's answers to the world model; see GameWorldSession.h.
#include "source/session/GameWorldSession.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryLayout.h"
#include "source/session/ChatFilters.h"
#include "source/session/ChatLineFormat.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

// Hands the world model's calls on to the game logic held by reference, or to free functions of
// the same name, and keeps no other state. Most methods are a single forwarding call. The tile
// request, the HUD edges and the avatar box first look up what they need and do nothing more when
// it is absent. The two that fill output parameters return false in that case and leave them
// unwritten, so a caller must test the result before reading them.
World* GameWorldSession::GetWorld() { return m_gameLogic.GetWorld(); }

void GameWorldSession::SendZezuPacket(const ZezuUpdatePacket& packet) { m_gameLogic.SendRecord(packet); }

void GameWorldSession::SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                          const CL_Vec2<float>& second, int32_t value40, int32_t value44,
                                          int32_t value48)
{
    m_gameLogic.SendWorldNpcAction(byte3, byte2, byte1, first, second, value40, value44, value48);
}

void GameWorldSession::SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                        const CL_Vec2<float>& second, int32_t value40, int32_t value44,
                                        int32_t value48)
{
    m_gameLogic.SendPveNpcAction(byte3, byte2, byte1, first, second, value40, value44, value48);
}

void GameWorldSession::PlayPositionedSound(CL_Vec2<float> position, const std::string& file)
{
    m_gameLogic.PlayPositionedSound(position, file);
}

// The leading :: selects the free function; without it the name would resolve to this member,
// which would call itself without end.
void GameWorldSession::PlayNoteSound(const std::string& file, float volume) { ::PlayNoteSound(file, volume); }

bool GameWorldSession::HasMusicOverride() const { return m_gameLogic.HasMusicOverride(); }

int32_t GameWorldSession::GetServerTimeMs() const { return m_gameLogic.m_serverTimeNow; }

void GameWorldSession::SendTileChangeRequest(int32_t x, int32_t y, int32_t item, float value)
{
    World* world = m_gameLogic.GetWorld();
    // Without a current world the tile stays null, so the request is dropped silently, just as
    // when the lookup finds no tile.
    const Tile* tile = world ? world->GetTileMap()->GetTile(x, y) : nullptr;
    if (tile)
        m_gameLogic.SendTileChangeRequest(tile, item, true, value);
}

bool GameWorldSession::GetHudEdges(float* inventoryTop, float* consoleBottom) const
{
    // The inventory panel and the console store their edges as they are laid out, and keep them
    // after the panel has gone.
    Entity* root = GetEntityRoot();
    // The stored edges outlive the panel, so its presence in the entity tree is what shows they
    // are current.
    if (!root || !root->GetEntityByName("InventoryBGMenu"))
        return false;
    const InventoryLayout& layout = GetInventoryLayout();
    *inventoryTop = layout.inventoryTopOnScreen;
    *consoleBottom = layout.consoleEdgeOnScreen;
    return true;
}

float GameWorldSession::GetPunchRangePixels() const { return m_gameLogic.GetPunchRangePixels(); }

bool GameWorldSession::GetAvatarRect(int32_t netID, CL_Rect<float>* rect) const
{
    // A net ID with no object behind it gives null, and the rectangle is then left as the caller
    // set it.
    const NetBase* avatar = m_gameLogic.GetNetObjectManager()->GetObjectByNetID(netID);
    if (!avatar)
        return false;
    *rect = avatar->GetRect();
    return true;
}

std::string GameWorldSession::GetRandomNamePart() { return ::GetRandomNamePart(); }

std::string GameWorldSession::ApplySwearFilter(const std::string& text, bool randomStart)
{
    // Qualified with :: for the same reason as the note sound: the member hides the free function.
    return ::ApplySwearFilter(text, randomStart);
}
