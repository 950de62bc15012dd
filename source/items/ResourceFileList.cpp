// The list of item resource files to check; see ResourceFileList.h.
#include "items/ResourceFileList.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/HashUtils.h"

#include <algorithm>

void ResourceFileList::AddFile(const std::string& name, int32_t expectedHash)
{
    // The names come from the server's item database and become download and cache paths.
    if (!IsSafeRelativePath(name)) {
        LogMessage("Item file name refused: \"%.100s\" is not a safe relative name", name.c_str());
        return;
    }
    std::string path = m_resolve(name);
    if (path.empty() || ContainsPath(path))
        return;
    const bool stale = HashFile(path) != static_cast<uint32_t>(expectedHash);
    m_entries.push_back({name, std::move(path), stale, expectedHash});
}

bool ResourceFileList::ContainsPath(const std::string& path) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const ResourceFileEntry& entry) { return entry.path == path; });
}

void ResourceFileList::KeepStale()
{
    std::erase_if(m_entries, [](const ResourceFileEntry& entry) { return !entry.stale; });
}
