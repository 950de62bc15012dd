// The item database builder; see ItemsDatBuilder.h.
#include "tests/support/game/ItemsDatBuilder.h"

#include "items/ItemInfoManager.h"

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

std::vector<uint8_t> ItemsDatBuilder::Build() const { return ItemsDatImage(m_items, m_version); }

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
    // A load reuses the records of an earlier database, so every record gets these values, set or not.
    for (const ItemInfo& built : m_items) {
        ItemInfo* loaded = items.EditItem(built.id);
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

}  // namespace testsupport
