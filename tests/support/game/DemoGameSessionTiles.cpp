// The demo session's answers to what its player does to the world: punches, placements and pick-ups,
// against the world as its players left it; see DemoGameSession.h.
#include "tests/support/game/DemoGameSession.h"

#include "engine/core/VariantList.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace testsupport {

namespace {

constexpr int32_t kBackgroundItemType = 18;
// What a player can own but not put into the world.
constexpr int32_t kUnplaceableTypes[] = {0, 8, 20};
// The tile extra's flag on a tile record.
constexpr uint16_t kTileExtraFlag = 0x1;

bool IsInWorld(const WorldBlobBuilder& world, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < world.GetWidth() && y < world.GetHeight();
}

// A confirmed tile change as the client applies it: the fist takes the foreground away, or the
// background where the tile has no foreground; a background item is the background, any other item
// the foreground.
void ApplyTileChange(WorldBlobBuilder::TileRecord& tile, int32_t item, int32_t type)
{
    if (item == DemoItems::kFist) {
        if (tile.foreground != 0) {
            tile.foreground = 0;
            tile.flags = static_cast<uint16_t>(tile.flags & ~kTileExtraFlag);
            tile.extra.clear();
        } else {
            tile.background = 0;
        }
    } else if (type == kBackgroundItemType) {
        tile.background = static_cast<uint16_t>(item);
    } else {
        tile.foreground = static_cast<uint16_t>(item);
    }
}

// A record of type `type` (a hit or a change) about the tile (x, y), by the avatar `netID`.
ZezuUpdatePacket TileRecordAbout(ZezuPacketType type, int32_t netID, int32_t value, int32_t x, int32_t y)
{
    ZezuUpdatePacket record = MakeZezuPacket(type);
    record.netID = netID;
    record.value = value;
    record.tileX = x;
    record.tileY = y;
    return record;
}

}  // namespace

std::vector<ZezuUpdatePacket> DemoGameSession::TakeWorldRecords() { return std::exchange(m_worldRecords, {}); }

void DemoGameSession::SendWorldRecord(LoopbackGameServer& server, const ZezuUpdatePacket& record)
{
    server.SendPacket(record);
    m_worldRecords.push_back(record);
}

void DemoGameSession::AnswerTileChange(LoopbackGameServer& server, const ZezuUpdatePacket& request)
{
    if (m_worldName.empty() || !IsInWorld(KeptWorld().blob, request.tileX, request.tileY))
        return;
    if (request.value == DemoItems::kFist)
        Punch(server, request.tileX, request.tileY);
    else if (request.value > 0 && request.value < m_items.GetCount())
        Place(server, request.tileX, request.tileY, request.value);
}

void DemoGameSession::Punch(LoopbackGameServer& server, int32_t x, int32_t y)
{
    DemoKeptWorlds::Kept& kept = KeptWorld();
    WorldBlobBuilder::TileRecord& tile = kept.blob.Tile(x, y);
    const int32_t hit = tile.foreground != 0 ? tile.foreground : tile.background;
    if (hit == 0 || hit >= m_items.GetCount())
        return;
    const ItemInfo& item = m_items.Item(hit);
    const int32_t index = x + y * kept.blob.GetWidth();
    DemoKeptWorlds::TileHits& hits = kept.hits[index];
    // A tile left alone for its heal time is whole again, as the client shows it.
    if (hits.hits > 0 && m_nowMs - hits.lastMs >= static_cast<uint64_t>(item.healTime) * 1000)
        hits = {};
    ++hits.hits;
    hits.lastMs = m_nowMs;
    if (hits.hits < std::max<uint8_t>(item.breakHits, 1)) {
        SendWorldRecord(server, TileRecordAbout(ZEZU_TILE_HIT, m_localNetID, 1, x, y));
        return;
    }
    kept.hits.erase(index);
    ApplyTileChange(tile, DemoItems::kFist, 0);
    SendWorldRecord(server, TileRecordAbout(ZEZU_TILE_CHANGE, m_localNetID, DemoItems::kFist, x, y));
    // What the player broke is the player's.
    if (m_owned->inventory.Add(static_cast<uint16_t>(hit), 1) == 0) {
        server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"),
                                           VariantFromString("`4Your backpack is full:`` the " + item.name +
                                                             " you broke is gone.")));
        return;
    }
    ZezuUpdatePacket gained = MakeZezuPacket(ZEZU_INVENTORY_CHANGE);
    gained.value = hit;
    gained.byte3 = 1;
    server.SendPacket(gained);
}

void DemoGameSession::Place(LoopbackGameServer& server, int32_t x, int32_t y, int32_t item)
{
    const int32_t type = m_items.Item(item).type;
    if (std::find(std::begin(kUnplaceableTypes), std::end(kUnplaceableTypes), type) != std::end(kUnplaceableTypes))
        return;
    DemoKeptWorlds::Kept& kept = KeptWorld();
    WorldBlobBuilder::TileRecord& tile = kept.blob.Tile(x, y);
    // A place is taken by what stands there; a placement the server refuses is not confirmed.
    if ((type == kBackgroundItemType ? tile.background : tile.foreground) != 0)
        return;
    if (!m_owned->inventory.TakeOne(static_cast<uint16_t>(item)))
        return;
    ApplyTileChange(tile, item, type);
    kept.hits.erase(x + y * kept.blob.GetWidth());
    // Its confirmation takes the block from the client's inventory too.
    SendWorldRecord(server, TileRecordAbout(ZEZU_TILE_CHANGE, m_localNetID, item, x, y));
}

void DemoGameSession::AnswerPickUp(LoopbackGameServer& server, const ZezuUpdatePacket& request)
{
    if (m_worldName.empty())
        return;
    std::vector<WorldBlobBuilder::ObjectRecord>& objects = KeptWorld().blob.Objects();
    const auto object = std::find_if(objects.begin(), objects.end(), [&](const WorldBlobBuilder::ObjectRecord& o) {
        return o.objectID == static_cast<uint32_t>(request.value);
    });
    // The client asks only with room for the whole stack; the collected stack is the client's whole.
    if (object == objects.end() || m_owned->inventory.Room(object->itemID, object->count) < object->count)
        return;
    m_owned->inventory.Add(object->itemID, object->count);
    ZezuUpdatePacket record = MakeZezuPacket(ZEZU_OBJECT_CHANGE);
    record.netID = m_localNetID;
    record.value = static_cast<int32_t>(object->objectID);
    objects.erase(object);
    SendWorldRecord(server, record);
}

}  // namespace testsupport
