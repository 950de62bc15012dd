// One cell of a world's grid: the items in its foreground and background, a word of flags, its
// place in the grid, an optional extra with per-item data, and the short-lived state of hits and
// timers. Tiles live by value in the world's tile map; this class holds the record, its stored
// form, the rules that change the foreground and background, hits, lock access and blocking, and
// the info texts shown above tiles (TileInfoTexts.cpp).
#pragma once

#include "world/TileExtra.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <string>

class ItemInfo;
class TileItemTraits;
class World;
class WorldTileMap;

// Flag bits of Tile::m_flags. Other subsystems give some bits further meanings (0x400, 0x1000 and
// the three tree-mask bits); the bits are shared, and each reader names its meaning where it tests
// them.
inline constexpr uint16_t TILEFLAG_EXTRA = 0x0001;
inline constexpr uint16_t TILEFLAG_PARENT = 0x0002;
inline constexpr uint16_t TILEFLAG_BIT4 = 0x0004;
inline constexpr uint16_t TILEFLAG_BIT8 = 0x0008;
inline constexpr uint16_t TILEFLAG_BIT16 = 0x0010;
inline constexpr uint16_t TILEFLAG_FLIPPED = 0x0020;
inline constexpr uint16_t TILEFLAG_ON = 0x0040;
inline constexpr uint16_t TILEFLAG_PUBLIC = 0x0080;
inline constexpr uint16_t TILEFLAG_BACKGROUND_ON = 0x0100;
inline constexpr uint16_t TILEFLAG_BIT512 = 0x0200;
inline constexpr uint16_t TILEFLAG_BIT1024 = 0x0400;
inline constexpr uint16_t TILEFLAG_GLUE = 0x0800;
inline constexpr uint16_t TILEFLAG_COUNTED = 0x1000;
inline constexpr uint16_t TILEFLAG_TREE_MASK = 0xE000;

inline constexpr int32_t kTileSize = 32;

class TileExtraReserve;

// What every record of one read of a grid shares: the buffer and its size in bytes, the world (may
// be null), the stored form and format version, the current item traits and the world tick.
struct TileRecordSource {
    uint8_t* buffer = nullptr;
    int size = 0;
    World* world = nullptr;
    uint8_t form = 0;
    uint16_t version = 0;
    const TileItemTraits* traits = nullptr;
    uint32_t now = 0;
};

// The fixed fields that open a tile's stored record.
struct TileRecordHead {
    uint16_t foreground = 0;
    uint16_t background = 0;
    uint16_t parent = 0;
    uint16_t flags = 0;
};

class Tile {
public:
    Tile() = default;
    Tile(Tile&&) noexcept = default;
    Tile& operator=(Tile&&) noexcept = default;

    // Reads (`write` false) or writes the record and its extra at `*offset` of a buffer of
    // `bufferSize` bytes; a null buffer with `write` set measures. The reader takes the tile out of
    // the world's special-tile registry in its old state before it changes it, and registers it in
    // its new one. False when the record runs past the buffer; a read then stops part way.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, World* world, uint8_t form,
                   uint16_t version);
    // The reading half of Serialize, for a loop over many records that share the source.
    bool ReadRecord(const TileRecordSource& source, int* offset);
    // A tile kept from an earlier grid made a new one, its extra left in `extras`.
    void Renew(TileExtraReserve& extras);
    // A tile kept from an earlier grid made a new one at cell (x, y) of a grid `gridWidth` cells
    // wide, its extra left in `extras` for the records that carry one, then its record read: most
    // records need nothing of a new tile but their fields, which are then written once.
    bool RenewFromRecord(const TileRecordSource& source, int* offset, int32_t x, int32_t y, int32_t gridWidth,
                         TileExtraReserve& extras);

    // Places an item in the foreground (`frame` becomes the foreground frame); `fromSerialize` when
    // the stored-form reader calls it, which has taken the tile out of the registry already.
    void SetForeground(int32_t itemID, uint16_t frame, World* world, bool fromSerialize);
    void SetBackground(int32_t itemID, uint16_t frame, World* world);
    void PlantSeed(const ItemInfo& itemInfo, World* world, uint8_t fruitCount, bool setBit8);
    void ApplyHit(int32_t damage, uint8_t hitKind, int32_t effect);
    // Places the tile at cell (x, y) of a grid `gridWidth` cells wide. In line: a load places every tile.
    void SetPosition(int32_t x, int32_t y, int32_t gridWidth)
    {
        const auto column = static_cast<uint8_t>(x);
        const auto row = static_cast<uint8_t>(y);
        m_x = column;
        m_y = row;
        m_rect = CellRect(column, row);
        m_index = static_cast<uint16_t>(gridWidth * row + column);
    }
    // The pixel rectangle of cell (column, row).
    static CL_Rect<float> CellRect(uint8_t column, uint8_t row)
    {
        const float left = static_cast<float>(column * kTileSize);
        const float top = static_cast<float>(row * kTileSize);
        return CL_Rect<float>(left, top, left + kTileSize, top + kTileSize);
    }
    // Frees the extra and returns the stored fields, the hit state and the timers to their initial
    // values; the position, frames, collision type, rectangle, fades and a few stamps stay.
    void Reset();
    void SetFlags(uint16_t bits) { m_flags |= bits; }
    void ClearFlags(uint16_t bits) { m_flags &= static_cast<uint16_t>(~bits); }
    void ToggleFlags(uint16_t bits) { m_flags ^= bits; }
    void SetParent(uint16_t index);
    void SetForegroundRaw(uint16_t itemID) { m_foreground = itemID; }
    void SetOverrideForeground(uint16_t itemID) { m_overrideForeground = itemID; }
    void SetTimeFromNow(uint32_t ms);
    void SetBackgroundTimeFromNow(uint32_t ms);
    // Whether the background's animation time (`m_backgroundTimer`) is still ahead of the active
    // timing system's tick.
    bool IsAnimTimeRunning() const;
    void StampDeathTrap();

    // The renderer's override item when it lists this tile and the foreground is empty, else the
    // foreground. Inline: the connection tests ask it of every neighbour of every tile.
    uint16_t GetVisibleForeground() const
    {
        // Without an override item there is nothing else to show, whatever the renderer lists.
        if (m_foreground != 0 || m_overrideForeground == 0)
            return m_foreground;
        return GetOverriddenForeground();
    }
    uint16_t GetForegroundOrBackground() const { return m_foreground != 0 ? m_foreground : m_background; }
    CL_Vec2<float> GetPixelPos() const;
    CL_Vec2<float> GetCenterPos() const;
    bool OverlapsRect(const CL_Rect<float>& rect) const;
    bool ConsumeDueTimer();
    float GetHealthFraction();
    float GetMaturityProgress();
    bool IsSteamTile() const;
    bool IsBlockingNow() const;
    bool IsPlainBlocking() const;

    bool HasExtraOfType(uint8_t type) const { return m_extra && m_extra->m_type == type; }
    bool HasDoorExtra() const { return HasExtraOfType(kExtraDoor); }
    bool HasLockExtra() const { return HasExtraOfType(kExtraLock); }
    bool HasTreeExtra() const { return HasExtraOfType(kExtraTree); }
    bool HasProviderExtra() const { return HasExtraOfType(kExtraProvider); }
    bool HasExtraType11() const { return HasExtraOfType(11); }
    bool HasExtraType20() const { return HasExtraOfType(20); }
    bool HasExtraType21() const { return HasExtraOfType(21); }
    bool HasExtraType24() const { return HasExtraOfType(24); }
    bool HasSolarCollectorExtra() const { return HasExtraOfType(kExtraSolarCollector); }

    bool HasSolidCollision() const { return m_collisionType == 1; }
    bool IsForegroundNotType13Or15() const;
    bool IsForegroundType27() const;
    bool IsForegroundType6() const;
    bool IsForeground6154Or8528() const { return m_foreground == 6154 || m_foreground == 8528; }
    bool IsForeground1422Or2488() const;
    bool IsForeground7202() const { return m_foreground == 7202; }
    bool HasAltSignText() const;
    bool HasTextExtra() const;
    bool ForegroundHasItemFlag2() const;

    bool HasAccess(int32_t userID, const World* world) const;
    bool IsLockOwner(int32_t userID, const World* world) const;
    bool IsSolidFor(int32_t userID, const World* world, bool passThrough) const;

    // Info texts; `userID` and `world` are the local player's user id and the current world.
    std::string GetTreeText(int32_t userID, const World* world);
    std::string GetRootText(int32_t userID, const World* world);
    std::string GetGivingTreeText(int32_t userID, const World* world);
    std::string GetSilkwormText(int32_t userID, const World* world);
    std::string GetCookingText();
    std::string GetTrophyText();
    std::string GetSewingText(int32_t userID, const World* world);
    std::string GetSpiritStorageText();
    std::string GetForgeText(int32_t userID, const World* world);
    std::string GetSteamEngineText(int32_t userID, const World* world);
    std::string GetSolarCollectorText(int32_t userID, const World* world);
    std::string GetEggText(int32_t userID, const World* world);
    std::string GetProviderText(int32_t userID, const World* world);

    uint16_t m_foreground = 0;
    uint16_t m_background = 0;
    uint16_t m_flags = 0;
    uint8_t m_x = 0;
    uint8_t m_y = 0;
    uint16_t m_index = 0;
    uint16_t m_foregroundFrame = 0;
    uint16_t m_backgroundFrame = 0;
    uint8_t m_collidable = 0;
    int32_t m_collisionType = 0;
    CL_Rect<float> m_rect;
    std::unique_ptr<TileExtra> m_extra;
    uint8_t m_hits = 0;
    uint32_t m_restoreTick = 0;
    uint32_t m_animStart = 0;
    uint8_t m_lastHitKind = 0;
    uint8_t m_hitVariant = 0;
    int32_t m_hitEffect = -1;
    uint32_t m_timer = 0;
    float m_foregroundFade = 0.0f;
    float m_backgroundFade = 0.0f;
    // The fade the darkness pass drew last frame, and whether the tile shows fully dark.
    float m_fadePrevious = 0.0f;
    bool m_fadeFull = false;
    uint32_t m_backgroundTimer = 0;
    // The background touched mark: an avatar entered the tile's background; the tile drawing
    // consumes it (plays the background's sound, switches a one-shot background on).
    uint8_t m_backgroundSoundPending = 0;
    // The touched mark: an avatar is passing through this gate-like tile, which is not solid for it;
    // the tile drawing consumes it (opens the gate with its sound).
    uint8_t m_avatarPassed = 0;
    // The outcome 0..4 a roll tile shows; -1 until it is first rolled.
    int32_t m_stateValue = -1;
    // The tile state (a seat of item 10254 in state 2 faces the other way) and the two glow values (the
    // first above 0: the tile glows; a passing death trail dims it and its neighbours). No tile record
    // carries them, so they stay 0.
    uint16_t m_tileStateValue = 0;
    float m_glowValue = 0.0f;
    float m_glowValue2 = 0.0f;
    uint16_t m_parent = 0;
    uint32_t m_stateTick = 0;
    uint16_t m_overrideForeground = 0;
    uint32_t m_placedTick = 0;

private:
    // GetVisibleForeground for an empty foreground with an override item.
    uint16_t GetOverriddenForeground() const;
    // SetForeground with the current item traits and the world tick.
    void PlaceForeground(int32_t itemID, uint16_t frame, World* world, bool fromSerialize, const TileItemTraits& traits,
                         uint32_t now);
    // The fields every placement of `itemID` sets (with the item's traits given).
    void SetPlacedItem(int32_t itemID, uint16_t frame, bool fading, int32_t collisionType, bool clearsTreeMask,
                       uint32_t now);
    // The extra that placing `item` makes.
    void MakePlacedExtra(const ItemInfo& item, int32_t itemID, World* world, bool fromSerialize, uint32_t now);
    // ReadRecord after the record's head.
    bool ReadRecordBody(const TileRecordSource& source, int* offset, const TileRecordHead& head);
    // What placing the item of a plain record takes from the item's traits.
    struct PlainPlacement {
        bool fading = false;
        bool clearsTreeMask = false;
        int32_t collisionType = 0;
        uint32_t now = 0;
    };
    // A renewed tile at cell (x, y) of a grid `gridWidth` wide that takes a plain record: each field
    // written once, from the record or from its initialiser.
    Tile(const TileRecordHead& head, const PlainPlacement& placement, int32_t x, int32_t y, int32_t gridWidth);
    static bool IsPlainRecord(const TileRecordSource& source, const TileRecordHead& head);
    static PlainPlacement PlainPlacementOf(const TileRecordSource& source, const TileRecordHead& head);
    void TakePlainRecord(const TileRecordHead& head, const PlainPlacement& placement);
    // The dice of a full-form record of version 0 leave the tile; the extra's bytes the record
    // carries (`storedExtra`) are stepped over.
    [[gnu::noinline]] bool DropDice(const TileRecordSource& source, int* offset, bool storedExtra);
    bool WriteRecord(uint8_t* buffer, int bufferSize, int* offset, World* world, uint8_t form, uint16_t version);
    // Steps 7 and 8 of both directions: the item-6084 list and the state stamp.
    void AfterSerialize(World* world, uint16_t oldForeground, uint16_t oldFlags);
    void ClearHitState();
    // No lock of its own, none governing it and no world lock: open to everyone.
    bool IsUnlocked(const World* world) const;
    // The tile whose lock governs this one, or null.
    const Tile* GetGoverningLockTile(const World* world) const;
};

// The item record of `id`, or null.
const ItemInfo* GetTileItem(int32_t id);
// The item type of `id`; -1 without a record.
int32_t GetTileItemType(int32_t id);
