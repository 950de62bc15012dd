// The item database; see ItemInfoManager.h.
#include "items/ItemInfoManager.h"

#include "items/ItemNames.h"
#include "items/PetAbilityTable.h"

#include "engine/core/Log.h"
#include "engine/util/LittleEndian.h"

#include <atomic>
#include <limits>
#include <vector>

namespace {

// u16 version, i32 count.
constexpr size_t kHeaderSize = 6;
constexpr int32_t kFallbackItemId = 2;

// The fewest bytes a record of `version` takes: one whose texts are all empty.
size_t MinimumRecordSize(int version)
{
    ItemInfo empty;
    int offset = 0;
    empty.Serialize(nullptr, 0, &offset, true, version);
    return static_cast<size_t>(offset);
}

}  // namespace

uint64_t ItemInfoManager::NextGeneration()
{
    static std::atomic<uint64_t> s_lastGeneration{0};
    return ++s_lastGeneration;
}

const ItemInfo* ItemInfoManager::GetItemOrFallback(int32_t id) const
{
    if (const ItemInfo* item = GetItem(id))
        return item;
    return GetItem(kFallbackItemId);
}

bool ItemInfoManager::LoadFromMem(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < kHeaderSize) {
        LogMessage("Item database refused: %zu bytes cannot hold its header", size);
        return false;
    }
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        LogMessage("Item database refused: %zu bytes is more than it can be", size);
        return false;
    }
    const uint16_t version = ReadU16LE(data);
    const auto count = static_cast<int32_t>(ReadU32LE(data + 2));
    // Nothing is allocated for records the data cannot hold.
    const size_t room = (size - kHeaderSize) / MinimumRecordSize(version);
    if (count < 0 || static_cast<size_t>(count) > room) {
        LogMessage("Item database refused: %d items cannot fit in %zu bytes", count, size);
        return false;
    }

    // The records are read into the storage of the database before the last (kept for this), so a
    // load neither builds nor frees thousands of records and their texts; the current database stays
    // untouched until the new one has been read whole.
    std::vector<ItemInfo>& items = m_spareItems;
    items.resize(static_cast<size_t>(count));
    static const ItemInfo kBlankItem;
    // A record of the newest version carries every field that a load can change, so reading one
    // overwrites all that the record held before; an older version leaves fields out, and those go
    // back to their defaults first (texts keep their storage), as in a fresh record.
    const bool resetRecords = version < kLatestItemsDatVersion;
    // Reading never writes to the buffer; the serialiser takes one pointer for both directions.
    auto* buffer = const_cast<uint8_t*>(data);
    int offset = static_cast<int>(kHeaderSize);
    // The few records with pet texts, noted while each record is still in the cache: thousands of
    // records are too many to walk through again for them.
    std::vector<size_t> petItems;
    for (int32_t i = 0; i < count; ++i) {
        ItemInfo& item = items[static_cast<size_t>(i)];
        if (resetRecords)
            item = kBlankItem;
        if (!item.Serialize(buffer, static_cast<int>(size), &offset, false, version)) {
            LogMessage("Item database refused: item %d of %d runs past the end of its %zu bytes", i, count, size);
            return false;
        }
        if (!item.petName.empty())
            petItems.push_back(static_cast<size_t>(i));
    }
    if (static_cast<size_t>(offset) != size) {
        LogMessage("Item database refused: %zu bytes follow the last of its %d items", size - static_cast<size_t>(offset),
                   count);
        return false;
    }

    m_items.swap(items);
    m_version = version;
    m_generation = NextGeneration();
    m_visualOptionsCache.clear();
    PetAbilityTable& pets = GetPetAbilityTable();
    for (size_t index : petItems)
        m_items[index].CopyPetTextsTo(pets, version);
    return true;
}

void ItemInfoManager::SetItemSpriteCell(int32_t id, int32_t spreadType, uint8_t cellX, uint8_t cellY)
{
    if (id < 0 || id >= GetItemCount())
        return;
    ItemInfo& item = m_items[static_cast<size_t>(id)];
    item.spreadType = spreadType;
    item.textureX = cellX;
    item.textureY = cellY;
    m_generation = NextGeneration();
}

const ItemVisualOptions& ItemInfoManager::GetItemVisualOptions(int32_t id)
{
    static const ItemVisualOptions kNoOptions;
    const auto cached = m_visualOptionsCache.find(id);
    if (cached != m_visualOptionsCache.end())
        return cached->second;
    const ItemInfo* item = GetItem(id);
    if (item == nullptr || item->visualOptions.empty())
        return kNoOptions;
    ItemVisualOptions options;
    options.Parse(item->visualOptions);
    return m_visualOptionsCache.emplace(id, std::move(options)).first->second;
}

int32_t ItemInfoManager::GetFamilyBaseId(int32_t id) const
{
    const ItemInfo* item = GetItem(id);
    if (item == nullptr || (item->flags & kItemFlagNameFamily) == 0)
        return id;
    const ItemFamily* family = FindItemFamily(id);
    if (family == nullptr)
        return id;
    return family->baseId + (id & 1);
}
