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

// How many records ahead of the one being read a load asks for the storage it will write. At
// thousands of records the storage outgrows the caches, and the reader would otherwise wait on
// each record's lines, and then on its texts' own storage, in turn.
constexpr size_t kRecordsAhead = 4;
constexpr size_t kCacheLine = 64;

// The fields a load writes, which end where the settings that no file holds begin.
void PrefetchRecord(const ItemInfo& item)
{
    const auto* bytes = reinterpret_cast<const char*>(&item);
    const auto* end = reinterpret_cast<const char*>(&item.npcSettings);
    for (const char* line = bytes; line < end; line += kCacheLine)
        __builtin_prefetch(line, 1);
}

// The texts nearly every record carries, too long to be held in the record itself.
void PrefetchTexts(const ItemInfo& item)
{
    __builtin_prefetch(item.name.data(), 1);
    __builtin_prefetch(item.textureFile.data(), 1);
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

int32_t ItemInfoManager::CountLoadableRecords(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < kHeaderSize) {
        LogMessage("Item database refused: %zu bytes cannot hold its header", size);
        return -1;
    }
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        LogMessage("Item database refused: %zu bytes is more than it can be", size);
        return -1;
    }
    const uint16_t version = ReadU16LE(data);
    const auto count = static_cast<int32_t>(ReadU32LE(data + 2));
    // Nothing is allocated for records the data cannot hold.
    const size_t room = (size - kHeaderSize) / static_cast<size_t>(ItemInfo::SmallestRecordSize(version));
    if (count < 0 || static_cast<size_t>(count) > room) {
        LogMessage("Item database refused: %d items cannot fit in %zu bytes", count, size);
        return -1;
    }

    // Where each record ends is found without reading any: a blob refused here leaves the current
    // database untouched, and one that passes fits whole.
    const auto end = static_cast<int>(size);
    int offset = static_cast<int>(kHeaderSize);
    for (int32_t i = 0; i < count; ++i) {
        if (!ItemInfo::Skip(data, end, &offset, version)) {
            LogMessage("Item database refused: item %d of %d runs past the end of its %zu bytes", i, count, size);
            return -1;
        }
    }
    if (offset != end) {
        LogMessage("Item database refused: %zu bytes follow the last of its %d items", size - static_cast<size_t>(offset),
                   count);
        return -1;
    }
    return count;
}

bool ItemInfoManager::LoadFromMem(const uint8_t* data, size_t size)
{
    const int32_t count = CountLoadableRecords(data, size);
    if (count < 0)
        return false;
    const uint16_t version = ReadU16LE(data);
    const auto end = static_cast<int>(size);

    // The records are read over the current ones, in place: a load builds or frees only the
    // records by which the count changes, texts keep their storage, and one set of records is
    // touched rather than two.
    m_items.resize(static_cast<size_t>(count));
    static const ItemInfo kBlankItem;
    // A record of the newest version carries every field that a load can change, so reading one
    // overwrites all that the record held before; an older version leaves fields out, and those go
    // back to their defaults first (texts keep their storage), as in a fresh record.
    const bool resetRecords = version < kLatestItemsDatVersion;
    // Values given through EditItem are no field of the file, so a record that has them is reset too.
    if (!resetRecords) {
        for (const int32_t id : m_editedItems) {
            if (static_cast<size_t>(id) < m_items.size())
                m_items[static_cast<size_t>(id)] = kBlankItem;
        }
    }
    m_editedItems.clear();
    int offset = static_cast<int>(kHeaderSize);
    // The few records with pet texts, noted while each record is still in the cache: thousands of
    // records are too many to walk through again for them.
    std::vector<size_t> petItems;
    // Every caller finds a record by its place and takes the records beside it as id + 1 and id - 1;
    // a record that names another id would send those past the int's ends, so its place is its id.
    size_t misplaced = 0;
    size_t firstMisplaced = 0;
    int32_t firstMisplacedId = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i + kRecordsAhead < m_items.size())
            PrefetchRecord(m_items[i + kRecordsAhead]);
        if (i + kRecordsAhead / 2 < m_items.size())
            PrefetchTexts(m_items[i + kRecordsAhead / 2]);
        ItemInfo& item = m_items[i];
        if (resetRecords)
            item = kBlankItem;
        // Cannot fail: the walk above took every record the same way.
        item.Read(data, end, &offset, version);
        if (item.id != static_cast<int32_t>(i)) {
            if (misplaced++ == 0) {
                firstMisplaced = i;
                firstMisplacedId = item.id;
            }
            item.id = static_cast<int32_t>(i);
        }
        if (!item.petName.empty())
            petItems.push_back(i);
    }

    if (misplaced > 0)
        LogMessage("Item database: %zu records carry an id other than their place (record %zu says %d); each takes "
                   "the id of its place",
                   misplaced, firstMisplaced, firstMisplacedId);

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
