// The world: its construction and reset, the reader of its binary form, and the zezu records that
// change it.
#include "world/World.h"

#include "world/ItemTypes.h"
#include "world/WorldClock.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "session/ZezuUpdatePacket.h"

#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Keeps a world's tiles, objects, weather values and lists of notable tiles in step through
// construction, loading and live records. A load reads head, tiles, objects and weather, in that
// order, into a spare world and swaps it in only after the read succeeds, so a refused blob leaves
// the current world as it was. Writing uses the same order and the same head and weather
// functions. Live records enter through ApplyZezuPacket, which checks the cell before a tile
// record changes anything.
constexpr uint32_t kAltFistFlag = 0x40;
// The first version whose blobs end with the weather values.
constexpr uint16_t kWeatherVersion = 3;

}  // namespace

World::World()
{
    m_tileMap.SetWorld(this);
    Reset();
}

World::~World() { Reset(); }

void World::Reset()
{
    // The registry is emptied first, while the tiles it points at still exist.
    ResetKeepingTiles();
    m_tileMap.Clear();
}

// Leaves m_name, m_loaded and m_worldDataValue alone; LoadFromMem sets those on its spare world
// itself.
void World::ResetKeepingTiles()
{
    m_version = LATEST_TILE_FORMAT_VERSION;
    m_flags = 0;
    m_baseWeather = 0;
    m_weatherValue2 = 0;
    m_currentWeather = 0;
    m_weatherValue4 = 0;
    m_weatherWord = 0;

    // Every registry entry points into the tile map, which is emptied below: none may survive it.
    m_doorTiles.clear();
    m_textTiles.clear();
    m_count3200 = m_steamCountA = m_steamCountB = m_count3316 = m_count1436 = m_count4344 = 0;
    m_countExtra63 = m_count6286 = m_lockCount = 0;
    m_tile226 = m_worldLockTile = m_tile1278 = m_tile4758 = m_tile4992 = m_tile3616 = nullptr;
    m_tile1276 = m_tile2072 = m_tile3072 = m_tile3750 = m_tile4884 = m_leaderTile6282 = nullptr;
    m_tile9358 = m_tile5958 = m_tile10058 = m_tile3760 = m_mainDoorTile = m_tile10876 = nullptr;
    for (std::vector<Tile*>* list : {&m_linkedTiles6084, &m_tiles6282, &m_tiles6156, &m_tiles6154, &m_tiles7202,
                                     &m_tiles9270, &m_tiles9346, &m_tiles6076, &m_tilesType120, &m_tilesType123,
                                     &m_tiles7394, &m_tiles7524, &m_tilesType133, &m_adSurfaceTiles})
        list->clear();
    m_tileGroups.clear();
    m_tiles8020.clear();
    m_linkedTilesCapped = false;

    m_tileMap.ClearKeepingTiles();
    m_objectMap.Clear();
}

bool World::LoadFromMem(const uint8_t* blob, size_t size, uint8_t form)
{
    // The spare world is made at the first load and used again by later ones.
    if (!m_loadTarget)
        m_loadTarget = std::make_unique<World>();
    World& target = *m_loadTarget;
    // As a new world would be (a refused load may have left it part read).
    target.ResetKeepingTiles();
    // After a swap the spare holds the replaced world's name, which the log would otherwise show
    // for a blob refused before its own name is read.
    target.m_name.clear();
    target.m_loaded = 0;
    // This value is in neither the head nor the weather and takes no part in the swap, so the
    // spare gets a copy before it reads.
    target.m_worldDataValue = m_worldDataValue;
    if (!target.ReadBlob(blob, size, form))
        return false;
    SwapLoadedState(target);
    // The replaced world leaves the registry and every list now; its tiles wait aside until the next
    // load renews them.
    target.ResetKeepingTiles();
    return true;
}

// Fails on an oversized blob, on tiles that cannot be read and on cut weather values; m_loaded is
// then still 0. A bad object section is only logged, and the world loads without its weather.
bool World::ReadBlob(const uint8_t* blob, size_t size, uint8_t form)
{
    m_loaded = 0;
    // Sizes and offsets are ints from here on, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        LogError("Map %s failed load due to corruption", ServerTextForLog(m_name).c_str());
        return false;
    }
    // The serializers take one pointer type for both directions; each call in this method passes
    // false for write.
    uint8_t* data = const_cast<uint8_t*>(blob);
    const int dataSize = static_cast<int>(size);
    int offset = 0;
    if (blob != nullptr) {
        FieldMover f(data, dataSize, &offset, false);
        MoveHead(f);
        if (f.Ok() && m_version > LATEST_TILE_FORMAT_VERSION)
            LogError("World::LoadFromMem() m_version %d > LATEST_TILE_FORMAT_VERSION(%d) might be vital error.",
                     m_version, LATEST_TILE_FORMAT_VERSION);

        const uint32_t tilesStart = GetWorldSystemTick();
        bool abort = false;
        const bool tilesRead =
            f.Ok() && m_tileMap.Serialize(data, dataSize, &offset, false, form, m_version, 0, &abort);
        LogMessage("loading tiles took %d ms", static_cast<int32_t>(GetWorldSystemTick() - tilesStart));
        if (!tilesRead)
            m_tileMap.Clear();
    }
    // One test refuses a null blob, a bad head and a failed tile read: the first leaves the map as
    // empty as the reset made it, the other two have just cleared it.
    if (m_tileMap.GetTileCount() == 0) {
        LogError("Map %s failed load due to corruption", ServerTextForLog(m_name).c_str());
        return false;
    }

    const uint32_t objectsStart = GetWorldSystemTick();
    // A refused or cut object section hides where the weather starts; the world then keeps none.
    bool objectsComplete = false;
    if (!m_objectMap.Serialize(data, dataSize, &offset, false, form != 0, &objectsComplete))
        LogError("PERFNOTE: World name for object error is %s ", ServerTextForLog(m_name).c_str());
    LogMessage("loading objects took %d ms", static_cast<int32_t>(GetWorldSystemTick() - objectsStart));

    // A blob of version 2 ends after its objects and keeps the zero weather of the reset. From
    // version 3 the values must be there in full, or the whole world is refused.
    if (m_version >= kWeatherVersion && objectsComplete) {
        FieldMover f(data, dataSize, &offset, false);
        MoveWeather(f);
        if (!f.Ok()) {
            LogError("Map %s failed load due to corruption", ServerTextForLog(m_name).c_str());
            return false;
        }
    }

    // These tiles start switched off after a load, whatever state the blob gave them.
    for (Tile* tile : m_linkedTiles6084) {
        if (tile->m_extra)
            tile->m_extra->m_value = 0;
        tile->ClearFlags(TILEFLAG_ON);
    }
    // The version read has done its work in the steps above. WriteBlob writes by m_version, so a
    // world loaded from an older blob is written in the latest format.
    m_version = LATEST_TILE_FORMAT_VERSION;
    m_loaded = 1;
    return true;
}

// Serves reading and writing alike, so the order of these lines is the order of the bytes. The
// version must stay first, as the tile and weather steps depend on it.
void World::MoveHead(FieldMover& f)
{
    f.Value(m_version);
    f.Value(m_flags);
    f.Text(m_name);
}

void World::MoveWeather(FieldMover& f)
{
    f.Value(m_baseWeather);
    f.Value(m_weatherValue2);
    f.Value(m_currentWeather);
    f.Value(m_weatherValue4);
    f.Value(m_weatherWord);
}

// The parts advance one shared offset in the order ReadBlob expects. On failure the bytes already
// written stay in the buffer and the offset may have moved.
bool World::WriteBlob(uint8_t* buffer, int size, int* offset, uint8_t form)
{
    FieldMover head(buffer, size, offset, true);
    MoveHead(head);
    bool abort = false;
    if (!head.Ok() || !m_tileMap.Serialize(buffer, size, offset, true, form, m_version, 0, &abort))
        return false;
    if (!m_objectMap.Serialize(buffer, size, offset, true, form != 0))
        return false;
    if (m_version < kWeatherVersion)
        return true;
    FieldMover weather(buffer, size, offset, true);
    MoveWeather(weather);
    return weather.Ok();
}

// The registry's pointers must change hands together with the tile map they point into. A new
// registry member needs a line here and one in ResetKeepingTiles, or after a load it would point
// at tiles of the other world. m_loadTarget stays out because it owns the world being swapped
// with.
void World::SwapLoadedState(World& other)
{
    using std::swap;
    swap(m_version, other.m_version);
    m_tileMap.SwapContents(other.m_tileMap);
    m_objectMap.SwapContents(other.m_objectMap);
    swap(m_name, other.m_name);
    swap(m_flags, other.m_flags);
    swap(m_baseWeather, other.m_baseWeather);
    swap(m_weatherValue2, other.m_weatherValue2);
    swap(m_currentWeather, other.m_currentWeather);
    swap(m_weatherValue4, other.m_weatherValue4);
    swap(m_weatherWord, other.m_weatherWord);
    swap(m_doorTiles, other.m_doorTiles);
    swap(m_textTiles, other.m_textTiles);
    swap(m_count3200, other.m_count3200);
    swap(m_steamCountA, other.m_steamCountA);
    swap(m_steamCountB, other.m_steamCountB);
    swap(m_count3316, other.m_count3316);
    swap(m_count1436, other.m_count1436);
    swap(m_count4344, other.m_count4344);
    swap(m_countExtra63, other.m_countExtra63);
    swap(m_count6286, other.m_count6286);
    swap(m_tile226, other.m_tile226);
    swap(m_worldLockTile, other.m_worldLockTile);
    swap(m_lockCount, other.m_lockCount);
    swap(m_tile1278, other.m_tile1278);
    swap(m_tile4758, other.m_tile4758);
    swap(m_tile4992, other.m_tile4992);
    swap(m_tile3616, other.m_tile3616);
    swap(m_tile1276, other.m_tile1276);
    swap(m_tile2072, other.m_tile2072);
    swap(m_tile3072, other.m_tile3072);
    swap(m_tile3750, other.m_tile3750);
    swap(m_tile4884, other.m_tile4884);
    swap(m_leaderTile6282, other.m_leaderTile6282);
    swap(m_tile9358, other.m_tile9358);
    swap(m_tile5958, other.m_tile5958);
    swap(m_tile10058, other.m_tile10058);
    swap(m_linkedTiles6084, other.m_linkedTiles6084);
    swap(m_tileGroups, other.m_tileGroups);
    swap(m_tiles6282, other.m_tiles6282);
    swap(m_tiles6156, other.m_tiles6156);
    swap(m_tiles6154, other.m_tiles6154);
    swap(m_tiles7202, other.m_tiles7202);
    swap(m_tiles9270, other.m_tiles9270);
    swap(m_tiles9346, other.m_tiles9346);
    swap(m_tiles6076, other.m_tiles6076);
    swap(m_tilesType120, other.m_tilesType120);
    swap(m_tilesType123, other.m_tilesType123);
    swap(m_tiles7394, other.m_tiles7394);
    swap(m_tiles7524, other.m_tiles7524);
    swap(m_tiles8020, other.m_tiles8020);
    swap(m_tile3760, other.m_tile3760);
    swap(m_mainDoorTile, other.m_mainDoorTile);
    swap(m_tilesType133, other.m_tilesType133);
    swap(m_adSurfaceTiles, other.m_adSurfaceTiles);
    swap(m_tile10876, other.m_tile10876);
    swap(m_loaded, other.m_loaded);
    swap(m_linkedTilesCapped, other.m_linkedTilesCapped);
}

// The flag bit counts only from the extended protocol version on; with an older server the answer
// is false whatever m_flags holds.
bool World::HasAltFistFlag() const
{
    return GetServerProtocolVersion() >= kExtendedServerProtocolVersion && (m_flags & kAltFistFlag) != 0;
}

// Returns false for a tile record outside the map and for a tree record on a tile without a tree;
// an object record returns the object map's answer. Types without a case change nothing and return
// true.
bool World::ApplyZezuPacket(const ZezuUpdatePacket& record)
{
    const auto isTileRecord = [&record] {
        switch (record.packetType) {
        case ZEZU_TILE_CHANGE: case ZEZU_TILE_HIT: case ZEZU_TREE_STATE: case ZEZU_LOCK_AREA:
            return true;
        default:
            return false;
        }
    };
    // The cell may be null for records that are not about tiles. A new case that uses it must also
    // be listed in isTileRecord, or it could reach a null cell.
    Tile* cell = m_tileMap.GetTile(record.tileX, record.tileY);
    if (isTileRecord() && cell == nullptr) {
        LogMessage("Zezu record %d names tile %d, %d outside the map, ignored", record.packetType, record.tileX,
                   record.tileY);
        return false;
    }

    switch (record.packetType) {
    case ZEZU_TILE_CHANGE: {
        const int32_t item = record.value;
        // The item goes in first, so the tree test and the flags below apply to the tile as it now
        // stands.
        m_tileMap.PutItem(record.tileX, record.tileY, item);
        const ItemInfo* info = GetItemInfoManager()->GetItem(item);
        const int32_t type = info != nullptr ? info->type : -1;
        // A background change must not disturb a tree already standing in the cell, so the item's
        // type is tested as well as the tile.
        if (!IsBackgroundItemType(type) && cell->HasTreeExtra()) {
            if (record.byte2 == 1)
                cell->SetFlags(TILEFLAG_BIT8);
            else
                cell->ClearFlags(TILEFLAG_BIT8);
            cell->SetFlags(TILEFLAG_BIT16);
            cell->m_extra->SetByteValue(record.byte3);
        }
        // Items without this bit leave the tile's flipped flag as it is, whatever facing the
        // record carries.
        if (info != nullptr && (info->flags & 0x1) != 0) {
            if ((record.flags & kZezuFlagFacingLeft) != 0)
                cell->SetFlags(TILEFLAG_FLIPPED);
            else
                cell->ClearFlags(TILEFLAG_FLIPPED);
        }
        // Neighbours join by the items they show, so a changed item can alter the frames around it
        // as well as its own.
        m_tileMap.UpdateNeighbourhoodConnections(record.tileX, record.tileY);
        return true;
    }
    case ZEZU_TILE_HIT: {
        // Only bit 27 of the flags is passed on, as 0 or 1: flags of 0x08000000 give 1.
        cell->ApplyHit(record.value, static_cast<uint8_t>((record.flags >> 27) & 1), record.targetNetID);
        const ItemInfo* info = GetItemInfoManager()->GetItem(cell->m_foreground);
        if (info != nullptr && info->type == 36 && cell->m_extra)
            cell->m_extra->SetByteValue(record.byte3);
        return true;
    }
    case ZEZU_TREE_STATE:
        if (!cell->HasTreeExtra())
            return false;
        // In this record targetNetID is not an id: -1 takes the tree away, and any other value is
        // handed on as seconds, so 90 ends in SetSeconds(90).
        if (record.targetNetID == -1) {
            cell->ClearFlags(TILEFLAG_TREE_MASK);
            cell->SetForeground(0, 0, this, false);
            m_tileMap.UpdateNeighbourhoodConnections(record.tileX, record.tileY);
        } else if (cell->m_extra) {
            cell->m_extra->SetByteValue(static_cast<uint8_t>(record.value));
            if (record.byte2 == 1)
                cell->SetFlags(TILEFLAG_BIT8);
            else
                cell->ClearFlags(TILEFLAG_BIT8);
            // Here byte3 decides TILEFLAG_BIT16, while a tile change always sets that flag on a
            // tree and stores byte3 in the extra.
            if (record.byte3 == 1)
                cell->SetFlags(TILEFLAG_BIT16);
            else
                cell->ClearFlags(TILEFLAG_BIT16);
            cell->m_extra->SetSeconds(static_cast<uint32_t>(record.targetNetID));
        }
        return true;
    case ZEZU_OBJECT_CHANGE:
        return m_objectMap.ApplyObjectChange(record);
    case ZEZU_LOCK_AREA: {
        // Validated records without extra data read a length of 0.
        const uint8_t* extra = GetExtraData(&record);
        // The length is used only with a pointer, so null extra data goes along with a length of
        // 0.
        m_tileMap.ApplyLockArea(record, extra, extra != nullptr ? record.extraDataLength : 0);
        return true;
    }
    default:
        return true;
    }
}
