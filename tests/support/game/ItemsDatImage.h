// The "items.dat" image of a list of item records, written by the game's own record writer. Header
// only, so that the fuzz targets, which link no test support, write their databases with it too.
#pragma once

#include "items/ItemInfo.h"

#include "engine/util/LittleEndian.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testsupport {

// The image's header: u16 version, i32 count.
inline void AppendItemsDatHeader(std::vector<uint8_t>& blob, int version, size_t count)
{
    AppendU16LE(blob, static_cast<uint16_t>(version));
    AppendU32LE(blob, static_cast<uint32_t>(count));
}

// Appends `item`'s record in the form of `version`. `scratch` is a buffer the caller keeps from one record to the
// next: it grows to the largest record so far, measured only when one does not fit.
inline void AppendItemRecord(std::vector<uint8_t>& blob, const ItemInfo& item, int version,
                             std::vector<uint8_t>& scratch)
{
    // One field list moves a record both ways, so the writer takes a record it could change; writing changes none of
    // its fields, so the record is written where it stands rather than through a copy.
    ItemInfo& record = const_cast<ItemInfo&>(item);
    int size = 0;
    // (Without a buffer the writer only measures, so the empty scratch buffer of the first record is sized first.)
    if (scratch.empty() || !record.Serialize(scratch.data(), static_cast<int>(scratch.size()), &size, true, version)) {
        int needed = 0;
        record.Serialize(nullptr, 0, &needed, true, version);
        scratch.resize(static_cast<size_t>(needed));
        size = 0;
        if (!record.Serialize(scratch.data(), static_cast<int>(scratch.size()), &size, true, version))
            throw std::logic_error("an item record did not fit its measured size");
    }
    blob.insert(blob.end(), scratch.begin(), scratch.begin() + size);
}

// The header, then the records in order, each in the form of `version`.
inline std::vector<uint8_t> ItemsDatImage(const std::vector<ItemInfo>& items, int version)
{
    std::vector<uint8_t> blob;
    AppendItemsDatHeader(blob, version, items.size());
    std::vector<uint8_t> scratch;
    for (const ItemInfo& item : items)
        AppendItemRecord(blob, item, version, scratch);
    return blob;
}

}  // namespace testsupport
