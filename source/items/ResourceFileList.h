// The item files (texture sheets and extra files) to compare with the hashes the item database
// gives them, so that stale local copies can be fetched again. Each file is hashed and listed once,
// by the first item that names it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

struct ResourceFileEntry {
    // The resource name, relative to the resource folder.
    std::string name;
    // Where the client reads the file from now.
    std::string path;
    // The local file's hash differs from the item database's (a missing file always does).
    bool stale = false;
    // The hash the item database gives the file, which a fetched copy must have.
    int32_t expectedHash = 0;
};

class ResourceFileList {
public:
    // Maps a resource name to the path the client reads it from (the application's resolver).
    using PathResolver = std::function<std::string(const std::string& name)>;

    explicit ResourceFileList(PathResolver resolve) : m_resolve(std::move(resolve)) {}

    // Lists the resource `name` with whether its local copy differs from `expectedHash`, unless its
    // resolved path is already listed or there is none. A name that would reach outside the resource
    // folder is refused with a log line.
    void AddFile(const std::string& name, int32_t expectedHash);

    bool ContainsPath(const std::string& path) const { return m_paths.contains(path); }
    void Clear()
    {
        m_entries.clear();
        m_paths.clear();
    }
    // Drops the entries whose local copy is current, keeping the order of the others.
    void KeepStale();

    const std::vector<ResourceFileEntry>& GetEntries() const { return m_entries; }

private:
    PathResolver m_resolve;
    std::vector<ResourceFileEntry> m_entries;
    // The entries' paths: a database names tens of thousands of files.
    std::unordered_set<std::string> m_paths;
};
