// The item database: every item record of the server's item catalogue, indexed by item id, with the
// version of the file it came from and the parsed visual options of the items asked for so far.
//
// Every load replaces all records at once, so no record address or options reference may be kept
// across a load: keep item ids and look them up again. (A load of as many records as the database
// holds reads each over the old one in its place; one of another count may move them all.)
#pragma once

#include "items/ItemInfo.h"
#include "items/ItemVisualOptions.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class ItemInfoManager {
public:
    ItemInfoManager() : m_generation(NextGeneration()) {}
    virtual ~ItemInfoManager() = default;
    ItemInfoManager(const ItemInfoManager&) = delete;
    ItemInfoManager& operator=(const ItemInfoManager&) = delete;

    // The record of `id`, or null when `id` is not an item of the database.
    const ItemInfo* GetItem(int32_t id) const
    {
        if (id < 0 || id >= GetItemCount())
            return nullptr;
        return &m_items[static_cast<size_t>(id)];
    }
    // The record of `id`, else item 2's when the database holds it, else null.
    const ItemInfo* GetItemOrFallback(int32_t id) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }
    // The version field of the last loaded database; 0 before the first load.
    int32_t GetVersion() const { return m_version; }
    // A number that changes whenever a record changes (a load, a new sprite cell) and that no other
    // manager of the process has had, so tables derived from the records know when to be rebuilt.
    uint64_t GetGeneration() const { return m_generation; }

    // Replaces the whole database with the item database blob of `size` bytes: a u16 version, an
    // i32 count and that many records. A blob that is cut short, whose count does not fit its
    // bytes, or that holds bytes after its last record is refused with a log line: the previous
    // database stays in place and false is returned. A record whose id field is not its place
    // takes its place as its id (with one log line a load). A load also drops the cached visual
    // options and gives the battle-pet table the pet texts of the new records.
    [[nodiscard]] bool LoadFromMem(const uint8_t* data, size_t size);
    // The record count of a blob LoadFromMem would take whole, found without reading a record; -1,
    // with the log line of its refusal, for one it refuses.
    static int32_t CountLoadableRecords(const uint8_t* data, size_t size);

    // The record of `id` to give the values that the file does not carry (null when `id` is not an
    // item of the database); a change through it counts as a change of the records. The next load
    // replaces the record.
    ItemInfo* EditItem(int32_t id)
    {
        if (id < 0 || id >= GetItemCount())
            return nullptr;
        m_generation = NextGeneration();
        m_editedItems.push_back(id);
        return &m_items[static_cast<size_t>(id)];
    }

    // Points a valid item at another cell of another sheet layout; invalid ids are ignored.
    void SetItemSpriteCell(int32_t id, int32_t spreadType, uint8_t cellX, uint8_t cellY);

    // The options of item `id`, parsed on first request. Items without options (and invalid ids)
    // share one record with every field at zero. Valid until the cache is cleared or a database is
    // loaded.
    const ItemVisualOptions& GetItemVisualOptions(int32_t id);
    void ClearVisualOptionsCache() { m_visualOptionsCache.clear(); }

    // The first id of the family of `id`, plus one for a seed; `id` itself for an invalid id, an
    // item without the family flag or an id outside every family.
    int32_t GetFamilyBaseId(int32_t id) const;

private:
    static uint64_t NextGeneration();

    std::vector<ItemInfo> m_items;
    // The records given values through EditItem since the last load, which the next load resets.
    std::vector<int32_t> m_editedItems;
    std::map<int32_t, ItemVisualOptions> m_visualOptionsCache;
    int32_t m_version = 0;
    uint64_t m_generation;
};
