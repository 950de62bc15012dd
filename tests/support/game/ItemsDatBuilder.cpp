// The item database builder; see ItemsDatBuilder.h.
#include "tests/support/game/ItemsDatBuilder.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/util/HashUtils.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/PackedFile.h"
#include "tests/support/game/ItemsDatImage.h"

#include <stdexcept>

namespace testsupport {

ItemInfo& ItemsDatBuilder::Item(int32_t id)
{
    if (id < 0)
        throw std::invalid_argument("item ids of a database start at 0");
    if (id >= m_count)
        m_count = id + 1;
    const auto [record, made] = m_items.try_emplace(id);
    if (made)
        record->second.id = id;
    return record->second;
}

ItemInfo& ItemsDatBuilder::Place(int32_t id, int32_t type, uint16_t flags)
{
    ItemInfo& item = Item(id);
    item.type = type;
    item.flags = flags;
    return item;
}

void ItemsDatBuilder::SetCount(int32_t count)
{
    if (count < 0)
        throw std::invalid_argument("a database holds no fewer than 0 items");
    m_count = count;
    m_items.erase(m_items.lower_bound(count), m_items.end());
}

std::vector<uint8_t> ItemsDatBuilder::Build() const
{
    std::vector<uint8_t> blob;
    AppendItemsDatHeader(blob, m_version, static_cast<size_t>(m_count));
    std::vector<uint8_t> scratch;
    // The record's id is its first field, and a default record's other bytes do not depend on it (its name, the
    // one field scrambled by the id, is empty).
    std::vector<uint8_t> defaultRecord;
    AppendItemRecord(defaultRecord, ItemInfo{}, m_version, scratch);
    auto edited = m_items.begin();
    for (int32_t id = 0; id < m_count; ++id) {
        if (edited != m_items.end() && edited->first == id) {
            AppendItemRecord(blob, edited->second, m_version, scratch);
            ++edited;
            continue;
        }
        const size_t start = blob.size();
        blob.insert(blob.end(), defaultRecord.begin(), defaultRecord.end());
        WriteU32LE(blob.data() + start, static_cast<uint32_t>(id));
    }
    return blob;
}

std::vector<uint8_t> ItemsDatBuilder::BuildCompressed() const
{
    const std::vector<uint8_t> blob = Build();
    return ZlibCompress(std::string(blob.begin(), blob.end()));
}

uint32_t ItemsDatBuilder::Hash() const
{
    const std::vector<uint8_t> blob = Build();
    return HashString(blob.data(), static_cast<int32_t>(blob.size()));
}

void ItemsDatBuilder::WriteFile(const std::string& path) const { WriteBytes(path, Build()); }

bool ItemsDatBuilder::LoadInto(ItemInfoManager& items) const
{
    const std::vector<uint8_t> blob = Build();
    if (!items.LoadFromMem(blob.data(), blob.size()))
        return false;
    // A record never handed out has these fields at their defaults, and so has its loaded record: the load resets
    // a record that an earlier EditItem gave values.
    for (const auto& [id, built] : m_items) {
        ItemInfo* loaded = items.EditItem(id);
        if (!loaded)
            continue;
        loaded->sizePercentage = built.sizePercentage;
        loaded->holdFlags = built.holdFlags;
        loaded->soundName = built.soundName;
        loaded->hasPunchParticle = built.hasPunchParticle;
        loaded->punchParticle = built.punchParticle;
    }
    return true;
}

void ClearItemDatabase() { ItemsDatBuilder().LoadInto(*GetItemInfoManager()); }

}  // namespace testsupport
