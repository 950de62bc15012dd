// Builds item databases ("items.dat" blobs) for tests and for the loopback game server: chosen ids
// with chosen types, flags and fields, every other id below the highest one a default record. The
// records are written by the game's own record writer, in any version of the file, with the item
// names scrambled by the key the client and the server share.
#pragma once

#include "items/ItemInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ItemInfoManager;

namespace testsupport {

class ItemsDatBuilder {
public:
    explicit ItemsDatBuilder(int version = kLatestItemsDatVersion) : m_version(version) {}

    // The record of item `id`, made on first use together with a default record for every lower id
    // that has none. Every record carries its own id. The reference stays valid while the record is in
    // the database.
    ItemInfo& Item(int32_t id);
    // Item(id) with the type and item flags set, for further fields.
    ItemInfo& Place(int32_t id, int32_t type, uint16_t flags = 0);
    // Makes the database hold exactly ids 0 to count - 1.
    void SetCount(int32_t count);
    int32_t GetCount() const { return m_count; }
    int GetVersion() const { return m_version; }

    // The blob: u16 version, i32 count, the records in id order.
    std::vector<uint8_t> Build() const;
    // Build() as one zlib stream, the form in which an item database packet carries it (with the
    // size of Build() as its inflated size).
    std::vector<uint8_t> BuildCompressed() const;
    // The hash the server announces for Build().
    uint32_t Hash() const;
    // Writes Build() to the file `path`.
    void WriteFile(const std::string& path) const;
    // Loads Build() into `items`, then gives the loaded records the builder's values of the fields that
    // no file carries (`sizePercentage`, `holdFlags`, sound names, punch particles); false when the
    // database refused it.
    bool LoadInto(ItemInfoManager& items) const;

private:
    int m_version;
    int32_t m_count = 0;
    // The records Item() handed out, by id. Databases run to ids in the thousands of which tests set a few; every
    // other id below the count is a default record but for its id, which Build() writes once and copies. A map keeps
    // the references handed out valid however the database grows.
    std::map<int32_t, ItemInfo> m_items;
};

// Empties the game's item database, which outlives the test that filled it: the next test's client
// meets none of its records. (A load of no bytes at all is refused and leaves the records in place.)
void ClearItemDatabase();

}  // namespace testsupport
