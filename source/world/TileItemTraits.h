// What the world's loader and connection frames ask of the item in a tile, one small entry per item
// id of the item database in use: the loops over a whole grid read these in line instead of looking
// up a record of about a kilobyte for every tile and neighbour. The table follows the database: it
// is rebuilt on first use after a load or a sprite-cell change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ItemInfoManager;

class TileItemTraits {
public:
    // The spread type of items whose spread type no frame rule knows (frames stay as they are).
    static constexpr uint8_t kOtherSpread = 0xFF;

    // The table of the game's item database, rebuilt first when that database has changed.
    static const TileItemTraits& Current();

    // Whether the database holds a record of `id`.
    bool HasRecord(int32_t id) const { return static_cast<uint32_t>(id) < m_count; }
    int32_t GetItemCount() const { return static_cast<int32_t>(m_count); }
    // The item's collision type (0 for an id without a record).
    int32_t CollisionType(int32_t id) const { return Of(id).collisionType; }
    // The item's spread type (0 for an id without a record, kOtherSpread beyond 254).
    uint8_t SpreadType(int32_t id) const { return Of(id).spreadType; }
    // Whether the item faces left or right (item flag 0x1).
    bool IsFacing(int32_t id) const { return (Of(id).bits & kFacing) != 0; }
    bool IsFading(int32_t id) const { return (Of(id).bits & kFading) != 0; }
    bool IsLock(int32_t id) const { return (Of(id).bits & kLock) != 0; }
    // Whether placing the item clears the tile's tree-mask flags (main doors and locks).
    bool ClearsTreeMask(int32_t id) const { return (Of(id).bits & kClearsTreeMask) != 0; }
    // Whether placing the item makes an extra, by its type or its item flag.
    bool MakesExtra(int32_t id) const { return (Of(id).bits & kMakesExtra) != 0; }
    // Whether placing the item as a foreground can change the world's special-tile registry; true
    // for ids without a record.
    bool MayRegister(int32_t id) const { return (Of(id).bits & kRegisters) != 0; }
    // Whether placing the item as a foreground neither makes an extra nor can change the registry.
    bool PlacesPlainly(int32_t id) const { return (Of(id).bits & (kMakesExtra | kRegisters)) == 0; }
    // Whether unregistering a blank tile (empty foreground, no extra) can change the registry.
    bool BlankTileUnregisters() const { return m_blankTileUnregisters; }

    // How a tile of the item finds its connection frame in the foreground (`background` false) or
    // the background: none (frame 0 whatever lies around it: spread types 0, 1 and 6); the 47-frame
    // connection joining a neighbour by the neighbour's item alone, its own or one of the two
    // partners (`id` itself where there are fewer); or the full neighbour test (every
    // other spread type, and items that join a range of items or steam).
    enum FrameRule : uint8_t { kNoFrame, kBlobByItem, kFrameByTest };
    struct Connection {
        FrameRule rule = kNoFrame;
        uint16_t partners[2] = {};
    };
    const Connection& GetConnection(int32_t id, bool background) const { return Of(id).connections[background ? 1 : 0]; }

private:
    static constexpr uint8_t kFacing = 0x01;
    static constexpr uint8_t kFading = 0x02;
    static constexpr uint8_t kLock = 0x04;
    static constexpr uint8_t kRegisters = 0x08;
    static constexpr uint8_t kClearsTreeMask = 0x10;
    static constexpr uint8_t kMakesExtra = 0x20;

    struct Entry {
        int32_t collisionType = 0;
        uint8_t spreadType = 0;
        uint8_t bits = 0;
        // In the foreground and in the background.
        Connection connections[2];
    };
    const Entry& Of(int32_t id) const
    {
        // Spread type 0: no frame, so no partner is asked of it.
        static constexpr Entry kNoRecord{0, 0, kRegisters, {}};
        return HasRecord(id) ? m_entries[static_cast<size_t>(id)] : kNoRecord;
    }
    void Build(const ItemInfoManager& items);
    void AddJoinPartner(int32_t id, bool background, uint16_t partner, bool single);
    void JoinsByTest(int32_t id, bool background);

    std::vector<Entry> m_entries;
    // The entries' count, kept apart: the vector's size of entries of 20 bytes is a division.
    uint32_t m_count = 0;
    bool m_blankTileUnregisters = true;
    const ItemInfoManager* m_items = nullptr;
    uint64_t m_generation = 0;
};
