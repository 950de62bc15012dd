// The item files the logon brings up to date before the game is entered: every texture ("game/" +
// the item's texture name) and extra file an item names with a non-zero hash, once per local path,
// kept when the copy the client would use hashes differently. A name from the item database that is
// not a safe relative file name is refused with a log line and never fetched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ItemInfoManager;

class ItemFileUpdates {
public:
    struct Entry {
        std::string name;
        std::string localPath;
        int32_t expectedHash = 0;
    };
    // The path of the copy the client uses for a resource name.
    using PathResolver = std::function<std::string(const std::string& name)>;

    void Build(const ItemInfoManager& items, const PathResolver& resolve);
    bool IsEmpty() const { return m_entries.empty(); }
    int32_t GetTotal() const { return m_total; }
    int32_t GetLeft() const { return static_cast<int32_t>(m_entries.size()); }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The last entry, removed: the list is worked off from its end.
    Entry TakeLast();

private:
    std::vector<Entry> m_entries;
    int32_t m_total = 0;
};
