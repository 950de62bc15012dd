// The list of item resource files to check; see ResourceFileList.h.
#include "items/ResourceFileList.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/HashUtils.h"

#include <utility>

void ResourceFileList::AddFile(const std::string& name, int32_t expectedHash)
{
    // The names come from the server's item database and become download and cache paths.
    if (!IsSafeRelativePath(name)) {
        LogMessage("Item file name refused: \"%.100s\" is not a safe relative name", name.c_str());
        return;
    }
    std::string path = m_resolve(name);
    if (path.empty() || !m_paths.insert(path).second)
        return;
    const bool stale = HashFile(path) != static_cast<uint32_t>(expectedHash);
    m_entries.push_back({name, std::move(path), stale, expectedHash});
}

void ResourceFileList::KeepStale()
{
    std::erase_if(m_entries, [this](const ResourceFileEntry& entry) {
        if (entry.stale)
            return false;
        m_paths.erase(entry.path);
        return true;
    });
}
