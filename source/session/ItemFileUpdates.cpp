// The item file update list; see ItemFileUpdates.h.
#include "source/session/ItemFileUpdates.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/HashUtils.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"

#include <algorithm>
#include <set>

void ItemFileUpdates::Build(const ItemInfoManager& items, const PathResolver& resolve)
{
    m_entries.clear();
    std::set<std::string> listed;
    const auto consider = [&](const std::string& name, int32_t hash) {
        if (hash == 0 || name.empty())
            return;
        if (!IsSafeRelativePath(name)) {
            LogMessage("Item file name refused: \"%.100s\" is not a safe relative name", name.c_str());
            return;
        }
        const std::string localPath = resolve(name);
        if (localPath.empty() || !listed.insert(localPath).second)
            return;
        if (static_cast<int32_t>(HashFile(localPath)) != hash)
            m_entries.push_back({name, localPath, hash});
    };
    for (int32_t id = 0; id < items.GetItemCount(); ++id) {
        const ItemInfo* item = items.GetItem(id);
        if (!item->textureFile.empty())
            consider("game/" + item->textureFile, item->textureHash);
        consider(item->extraFile, item->extraFileHash);
    }
    m_total = static_cast<int32_t>(m_entries.size());
}

ItemFileUpdates::Entry ItemFileUpdates::TakeLast()
{
    Entry entry = std::move(m_entries.back());
    m_entries.pop_back();
    return entry;
}
