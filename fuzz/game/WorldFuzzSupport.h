// What the world fuzz targets share: the item database they run against (item i of the first 143
// ids has item type i, so every kind of tile extra can be reached from a tile's foreground; a few
// of them always carry an extra; and the ids that pick fields and trailers of the stored forms are
// present), and the check that stops a run when a promise of the code is broken.
#pragma once

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "tests/support/game/ItemsDatImage.h"

#include <cstdlib>
#include <vector>

// Ids the tile-extra rules name, so that fuzzed tiles reach their branches.
inline const std::vector<int32_t>& FuzzSpecialItems()
{
    static const std::vector<int32_t> ids = {1682, 1684, 3394, 4718, 5318, 5712, 5814, 6546, 10044, 10656};
    return ids;
}

// Aborts, which libFuzzer reports with the input, when `condition` does not hold.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void LoadFuzzItems()
{
    std::vector<ItemInfo> records(10657);
    for (size_t id = 0; id < records.size(); ++id) {
        ItemInfo& item = records[id];
        item.id = static_cast<int32_t>(id);
        if (id < 143)
            item.type = static_cast<int32_t>(id);
        if (id % 7 == 0)
            item.flags2 = 0x200;
        item.collisionType = static_cast<int32_t>(id % 14);
        item.spreadType = static_cast<int32_t>(id % 11);
    }
    records[6546].type = 15;
    records[5814].flags2 = 0x200;
    const std::vector<uint8_t> blob = testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
    if (!GetItemInfoManager()->LoadFromMem(blob.data(), blob.size()))
        std::abort();
}
