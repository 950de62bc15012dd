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
    // lists keep their storage from one record to the next instead of being allocated afresh for each. Records are
    // written into a scratch buffer as large as the largest so far, measured only when one does not fit.
    ItemInfo item;
    std::vector<uint8_t> record;
    for (const ItemInfo& source : items) {
        item = source;
        int size = 0;
        // (Without a buffer the writer only measures, so the empty scratch buffer of the first record is sized first.)
        if (record.empty() || !item.Serialize(record.data(), static_cast<int>(record.size()), &size, true, version)) {
            int needed = 0;
            item.Serialize(nullptr, 0, &needed, true, version);
            record.resize(static_cast<size_t>(needed));
            size = 0;
            if (!item.Serialize(record.data(), static_cast<int>(record.size()), &size, true, version))
                throw std::logic_error("an item record did not fit its measured size");
        }
        blob.insert(blob.end(), record.begin(), record.begin() + size);
    }
    return blob;
}

}  // namespace testsupport
