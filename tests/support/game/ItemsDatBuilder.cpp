// The item database builder; see ItemsDatBuilder.h.
#include "tests/support/game/ItemsDatBuilder.h"

#include "items/ItemInfoManager.h"

#include "engine/util/HashUtils.h"
#include "engine/util/LittleEndian.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/PackedFile.h"

#include <stdexcept>

namespace testsupport {

ItemInfo& ItemsDatBuilder::Item(int32_t id)
{
    if (id < 0)
        throw std::invalid_argument("item ids of a database start at 0");
    if (id >= GetCount())
        SetCount(id + 1);
    return m_items[static_cast<size_t>(id)];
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
    const size_t old = m_items.size();
    m_items.resize(static_cast<size_t>(count));
    for (size_t id = old; id < m_items.size(); ++id)
        m_items[id].id = static_cast<int32_t>(id);
}

std::vector<uint8_t> ItemsDatBuilder::Build() const
{
    std::vector<uint8_t> blob;
    AppendU16LE(blob, static_cast<uint16_t>(m_version));
    AppendU32LE(blob, static_cast<uint32_t>(m_items.size()));
    for (ItemInfo item : m_items) {
        int size = 0;
        item.Serialize(nullptr, 0, &size, true, m_version);
        int offset = static_cast<int>(blob.size());
        blob.resize(blob.size() + static_cast<size_t>(size));
        if (!item.Serialize(blob.data(), static_cast<int>(blob.size()), &offset, true, m_version))
            throw std::logic_error("an item record did not fit its measured size");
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
    return items.LoadFromMem(blob.data(), blob.size());
}

}  // namespace testsupport
