// The item file update list; see ItemFileUpdates.h.
#include "source/session/ItemFileUpdates.h"

#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ResourceFileList.h"

#include <utility>

// Gathers the files named by all item records into a temporary list, keeps the stale ones and
// copies them into entries that callers then take one by one from the end.
void ItemFileUpdates::Build(const ItemInfoManager& items, const PathResolver& resolve)
{
    ResourceFileList list(resolve);
    for (int32_t id = 0; id < items.GetItemCount(); ++id)
        items.GetItem(id)->CollectResourceFiles(list);
    list.KeepStale();
    m_entries.clear();
    for (const ResourceFileEntry& file : list.GetEntries())
        m_entries.push_back({file.name, file.path, file.expectedHash});
    m_total = static_cast<int32_t>(m_entries.size());
}

ItemFileUpdates::Entry ItemFileUpdates::TakeLast()
{
    // The list must not be empty: back() and pop_back() need an entry, so check IsEmpty() first.
    Entry entry = std::move(m_entries.back());
    m_entries.pop_back();
    return entry;
}
