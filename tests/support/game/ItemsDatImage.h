// The "items.dat" image of a list of item records, written by the game's own record writer. Header
// only, so that the fuzz targets, which link no test support, write their databases with it too.
#pragma once

#include "items/ItemInfo.h"

#include "engine/util/LittleEndian.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testsupport {

// u16 version, i32 count, then the records in order, each in the form of `version`.
inline std::vector<uint8_t> ItemsDatImage(const std::vector<ItemInfo>& items, int version)
{
    std::vector<uint8_t> blob;
    AppendU16LE(blob, static_cast<uint16_t>(version));
    AppendU32LE(blob, static_cast<uint32_t>(items.size()));
    // The writer takes a record it could change, so each is copied first, over one scratch record: its texts and
    // lists keep their storage from one record to the next instead of being allocated afresh for each.
    ItemInfo item;
    for (const ItemInfo& source : items) {
        item = source;
        int size = 0;
        item.Serialize(nullptr, 0, &size, true, version);
        int offset = static_cast<int>(blob.size());
        blob.resize(blob.size() + static_cast<size_t>(size));
        if (!item.Serialize(blob.data(), static_cast<int>(blob.size()), &offset, true, version))
            throw std::logic_error("an item record did not fit its measured size");
    }
    return blob;
}

}  // namespace testsupport
