// The per-item data of one tile beyond its foreground and background: a door's label, a sign's
// text, a lock's owner and access list, a tree's age and fruit, a silkworm's needs, an oven's
// ingredients and so on for 82 kinds. One record serves every kind: the type byte says which, and
// each kind uses some of the general fields. Timed kinds advance their counters from the game clock
// whenever they are looked at. The tile owns its extra.
#pragma once

#include "world/TileExtraRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AvatarData;
class ItemInfo;
class PveNpc;
class Tile;
class World;

// Extra types that rules outside the extra name.
inline constexpr uint8_t kExtraDoor = 1;
inline constexpr uint8_t kExtraSign = 2;
inline constexpr uint8_t kExtraLock = 3;
inline constexpr uint8_t kExtraTree = 4;
inline constexpr uint8_t kExtraProvider = 9;
inline constexpr uint8_t kExtraTextTile = 11;
inline constexpr uint8_t kExtraSolarCollector = 26;
inline constexpr uint8_t kExtraSilkworm = 31;
inline constexpr uint8_t kExtraOven = 55;
inline constexpr uint8_t kExtraProducer = 61;
inline constexpr uint8_t kExtraSlot = 62;
inline constexpr uint8_t kExtraRobot = 63;
inline constexpr uint8_t kExtraStorage = 71;
inline constexpr uint8_t kExtraNpcSpawner = 76;
// The highest known type; a stored type above it is kept with an empty body.
inline constexpr uint8_t kMaxExtraType = 82;

// A day, the clock of silkworm feeding and illness and of solar charging, and a silkworm's
// lifetime, in seconds.
inline constexpr uint32_t kDaySeconds = 86400;
inline constexpr uint32_t kSilkwormLifeSeconds = 1728000;

// The two stored forms: what the server keeps (full) and what it sends to clients.
inline constexpr uint8_t kFormFull = 0;
inline constexpr uint8_t kFormClient = 1;

// The plain values of an extra, each at the value a new extra has; renewing an extra for reuse
// gives them all back at once.
struct TileExtraValues {
    uint8_t m_type = 0;
    uint8_t m_flags = 0;
    int32_t m_owner = -1;
    uint32_t m_lastTick = 0;
    uint32_t m_seconds = 0;
    uint8_t m_byteValue = 0;
    int32_t m_value = 0;
    uint8_t m_byteValue2 = 0;
    uint32_t m_word1 = 0;
    uint32_t m_word2 = 0;
    uint32_t m_word3 = 0;
    uint32_t m_word4 = 1;
    uint32_t m_word5 = 0;
    uint32_t m_word6 = 0;
    uint32_t m_word7 = 0;
    uint32_t m_word8 = 0;
    uint32_t m_word9 = 0;
    uint32_t m_word10 = 0;
    uint32_t m_word11 = 0;
    uint32_t m_word12 = 0;
    uint32_t m_word13 = 0;
    uint32_t m_word14 = 0;
    uint32_t m_word15 = 0;
    uint32_t m_word16 = 0;
    uint32_t m_word17 = 0;
    uint32_t m_word18 = 0;
    uint32_t m_word19 = 1;
    uint32_t m_word20 = 0;
    int64_t m_startTime = 0;
    uint32_t m_word21 = 1;
    uint32_t m_word22 = 0;
};

class TileExtra : public TileExtraValues {
public:
    TileExtra();
    virtual ~TileExtra();
    TileExtra(const TileExtra&) = delete;
    TileExtra& operator=(const TileExtra&) = delete;
    // Back to the state of a new extra, keeping the storage of its texts and lists for the values
    // the next record gives it.
    void Renew();
    // Extras come and go by the thousand with every world load: the storage of freed ones is kept
    // (per thread, up to a bound) and handed to the next ones made.
    static void* operator new(size_t size);
    static void operator delete(void* storage, size_t size);

    // Gives a new extra the type and defaults of a foreground of `itemType`; types without an
    // extra leave the type 0.
    void InitForItemType(int32_t itemType);
    // Whether InitForItemType gives foregrounds of `itemType` a type.
    static bool MakesExtraForItemType(int32_t itemType);
    // Whether placing `item` (id `itemID`) in a foreground makes an extra of its item type: every type
    // of the extras table does, except that type 15 does so only for its two settings items and type
    // 30 only through the item flag (MakesExtraByItemFlag).
    static bool MakesExtraByItemType(const ItemInfo& item, int32_t itemID);
    // Whether a placed item without an extra of its type gets one by its item flag 0x200 (of type
    // kItemFlagExtraType when its item type gives none).
    static bool MakesExtraByItemFlag(const ItemInfo& item);
    // The type of the extra that placing `item` (id `itemID`) gives a tile; 0 for none.
    static uint8_t TypeForPlacedItem(const ItemInfo& item, int32_t itemID);
    static constexpr uint8_t kItemFlagExtraType = 65;

    // Advances the time-driven fields by the clock, or by `overrideMs` when it is not 0.
    void UpdateTime(uint32_t overrideMs);
    // UpdateTime(0), then the seconds counter (tree age, heat, charge, egg size, ...).
    uint32_t GetTreeAge();
    void SetSeconds(uint32_t seconds);
    void SetByteValue(uint8_t value) { m_byteValue = value; }
    void SetOwner(int32_t id) { m_owner = id; }

    void ClearList() { m_list.clear(); }
    // No range check: callers stay below the count.
    int32_t GetListValue(size_t index) const { return m_list[index]; }
    void AddListValue(int32_t value) { m_list.push_back(value); }
    // Removes the first equal value; false when there is none.
    bool RemoveListValue(int32_t value);
    // The index of the first negative value, or -1.
    int32_t FindFirstNegative() const;

    // The silkworm's food, water and illness after UpdateTime(0); 0 for other types.
    uint32_t GetSilkwormFood();
    uint32_t GetSilkwormWater();
    uint32_t GetSilkwormIllness();

    // The lock rules; `tile` holds the lock and may be null.
    bool HasAccess(int32_t userID, const Tile* tile) const;
    bool HasAccessOrOwnerFriend(int32_t userID, const Tile* tile) const;
    // 3 without an extra; else from flags 0x40 and 0x80: both 0, only 0x80 1, only 0x40 2, none 3.
    static int32_t GetGroupAccessLevel(const TileExtra* extra);

    // Reads (`write` false) or writes the stored form at `*offset` of a buffer of `bufferSize`
    // bytes, or with a null buffer and `write` set only measures it. `form` is kFormFull or
    // kFormClient, `version` the world format version; `tile` owns the extra and its shown
    // foreground picks several fields; `world` (may be null) names the world in log lines. False
    // when the record runs past the buffer or holds a count its bytes cannot; the extra is then
    // partly read and the caller drops it.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, const World* world, uint8_t form,
                   Tile& tile, uint16_t version);

    std::string m_name;
    std::string m_text;
    std::string m_text2;
    std::vector<int32_t> m_list;
    std::unique_ptr<AvatarData> m_avatarData;
    std::unique_ptr<SilkwormRecord> m_silkworm;
    std::unique_ptr<ProducerRecord> m_producer;
    std::unique_ptr<SlotRecord> m_slot;
    std::vector<TileExtraEntry> m_entries;
    std::unique_ptr<PveNpc> m_npcRecord;

private:
    void AdvanceProducer(uint32_t secs);
    void AdvanceSilkworm(uint32_t secs, bool overridden);
    void AdvanceOven();
};
