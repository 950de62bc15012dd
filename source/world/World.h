// The whole state of the world the player is in: its name, format version and flags, its tile grid,
// its dropped objects, its weather, and the registry of special tiles that other subsystems reach by
// role without scanning the grid (WorldTileRegistry.cpp). The server sends a world as one blob;
// LoadFromMem turns it into a ready world, and the zezu records that change it afterwards arrive
// through ApplyZezuPacket.
#pragma once

#include "world/WorldObjectMap.h"
#include "world/WorldTileMap.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class FieldMover;
struct ZezuUpdatePacket;

// The newest world format; a blob of a later version is read as this one.
inline constexpr uint16_t LATEST_TILE_FORMAT_VERSION = 20;

class World {
public:
    World();
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Version 20, no flags or weather, an empty tile map and object list, and the whole registry
    // (counters, single-tile slots, lists and groups) cleared.
    void Reset();
    // Reads a world blob of `size` bytes in stored form `form` (the client passes 1). The blob is
    // read into a fresh world first: only a blob that loads replaces this world's contents, so a
    // refused blob (no tiles, a refused or cut tile map) returns false and leaves this world as it
    // was.
    [[nodiscard]] bool LoadFromMem(const uint8_t* blob, size_t size, uint8_t form);
    // Writes (or with a null buffer measures) the world in the binary form LoadFromMem reads, at the
    // version it holds; false when the buffer is too small.
    [[nodiscard]] bool WriteBlob(uint8_t* buffer, int size, int* offset, uint8_t form);
    uint16_t GetWeather() const { return m_currentWeather != 0 ? m_currentWeather : m_baseWeather; }
    bool HasAltFistFlag() const;
    std::string GetName() const { return m_name; }
    bool IsLoaded() const { return m_loaded != 0; }
    WorldTileMap* GetTileMap() { return &m_tileMap; }
    const WorldTileMap* GetTileMap() const { return &m_tileMap; }
    WorldObjectMap& GetObjectMap() { return m_objectMap; }

    // Applies a zezu record that changes the world (tile change, hit, tree state, object change,
    // lock area). False for a tree state on a cell without a tree, an object change the object map
    // refuses, and a record that names a cell outside the map or carries a position that is not a
    // finite number.
    bool ApplyZezuPacket(const ZezuUpdatePacket& record);

    // The special-tile registry.
    void RegisterTile(Tile* tile);
    void UnregisterTile(Tile* tile);
    // Whether registering (`add`) or unregistering `tile` as it stands would change a registry at
    // any server protocol: a dry run that changes neither the tile nor any world.
    static bool RegistryActsOn(Tile& tile, bool add);
    void AddLinkedTile6084(Tile* tile);
    void RemoveLinkedTile6084(Tile* tile);
    std::vector<std::vector<Tile*>> ComputeTileGroups();
    void RemoveTileGroupOf(const Tile* tile);
    bool IsTileInGroup(const Tile* tile) const;
    Tile* GetLeaderTile6282() const { return m_leaderTile6282; }
    Tile* GetTile4992() const { return m_tile4992; }
    Tile* GetTile1276() const { return m_tile1276; }
    // The tile of item 3760 or 6546 that holds the background-ad switches in its extra, or null.
    const Tile* GetAdSettingsTile() const { return m_tile3760; }
    int32_t GetWorldLockOwner() const;
    bool HasWorldLockAccess(int32_t userID) const;
    CL_Vec2<float> FindDoorPosition(const std::string& doorID) const;

    uint16_t m_version = LATEST_TILE_FORMAT_VERSION;
    WorldTileMap m_tileMap;
    WorldObjectMap m_objectMap;
    std::string m_name;
    uint32_t m_flags = 0;
    uint16_t m_baseWeather = 0;
    uint16_t m_weatherValue2 = 0;
    uint16_t m_currentWeather = 0;
    uint16_t m_weatherValue4 = 0;
    uint32_t m_weatherWord = 0;
    uint32_t m_worldDataValue = 0;

    // The special-tile registry: pointers into the tile map's vector, which is sized before any
    // tile is read and never resized while the world lives.
    std::vector<Tile*> m_doorTiles;
    std::vector<std::pair<Tile*, std::string>> m_textTiles;
    uint32_t m_count3200 = 0;
    uint32_t m_steamCountA = 0;
    uint32_t m_steamCountB = 0;
    uint32_t m_count3316 = 0;
    uint32_t m_count1436 = 0;
    uint32_t m_count4344 = 0;
    uint32_t m_countExtra63 = 0;
    uint32_t m_count6286 = 0;
    Tile* m_tile226 = nullptr;
    Tile* m_worldLockTile = nullptr;
    uint32_t m_lockCount = 0;
    Tile* m_tile1278 = nullptr;
    Tile* m_tile4758 = nullptr;
    Tile* m_tile4992 = nullptr;
    Tile* m_tile3616 = nullptr;
    Tile* m_tile1276 = nullptr;
    Tile* m_tile2072 = nullptr;
    Tile* m_tile3072 = nullptr;
    Tile* m_tile3750 = nullptr;
    Tile* m_tile4884 = nullptr;
    Tile* m_leaderTile6282 = nullptr;
    Tile* m_tile9358 = nullptr;
    Tile* m_tile5958 = nullptr;
    Tile* m_tile10058 = nullptr;
    std::vector<Tile*> m_linkedTiles6084;
    std::vector<std::vector<Tile*>> m_tileGroups;
    std::vector<Tile*> m_tiles6282;
    std::vector<Tile*> m_tiles6156;
    std::vector<Tile*> m_tiles6154;
    std::vector<Tile*> m_tiles7202;
    std::vector<Tile*> m_tiles9270;
    std::vector<Tile*> m_tiles9346;
    std::vector<Tile*> m_tiles6076;
    std::vector<Tile*> m_tilesType120;
    std::vector<Tile*> m_tilesType123;
    std::vector<Tile*> m_tiles7394;
    std::vector<Tile*> m_tiles7524;
    std::set<Tile*> m_tiles8020;
    Tile* m_tile3760 = nullptr;
    Tile* m_mainDoorTile = nullptr;
    std::vector<Tile*> m_tilesType133;
    // The hide switch of the world's NPC manager: while set, tiles of item type 133 (the NPC
    // spawners) are not drawn. Nothing the server sends sets it yet.
    bool m_hideNpcSpawners = false;
    std::vector<Tile*> m_adSurfaceTiles;
    Tile* m_tile10876 = nullptr;

    uint8_t m_loaded = 0;

private:
    // Set once more linked tiles came than the registry links (logged once).
    bool m_linkedTilesCapped = false;

    // The world a load reads into before it replaces this one's contents. Kept between loads, emptied
    // but with the replaced world's tiles set aside, so a load neither allocates nor frees a whole
    // grid and renews each tile once while it reads it.
    std::unique_ptr<World> m_loadTarget;

    // Reset, with the grid's tiles set aside for the next read to renew (WorldTileMap::ClearKeepingTiles).
    void ResetKeepingTiles();
    // The reading steps of LoadFromMem, into this (emptied) world.
    bool ReadBlob(const uint8_t* blob, size_t size, uint8_t form);
    // The blob's head (version, flags, name) and its weather, both ways.
    void MoveHead(FieldMover& f);
    void MoveWeather(FieldMover& f);
    // Exchanges everything a load fills with `other`; the tile map's back pointers stay.
    void SwapLoadedState(World& other);
    // The registration (`add`) or unregistration of `tile`; see WorldTileRegistry.cpp. Without a
    // world it only tells whether a step would change anything. True when a step did (or would).
    static bool RunRegistryCascade(World* world, Tile* tile, bool add, int32_t protocol);
    void UpdateTiles6282(Tile* tile, bool add);
    void UpdateTextTiles(Tile* tile, bool add);
};
