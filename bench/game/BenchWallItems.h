// The item database of the world benchmarks: item 0 is open air, item `wall` a solid block, loaded straight into the item manager from a built items.dat image.
#pragma once

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "tests/support/game/ItemsDatImage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

inline void LoadAirAndWallItems(uint16_t wall)
{
    std::vector<ItemInfo> records(wall + 1u);
    for (size_t id = 0; id < records.size(); ++id)
        records[id].id = static_cast<int32_t>(id);
    records[0].type = 0;
    records[0].collisionType = 0;
    records[wall].collisionType = 1;
    const std::vector<uint8_t> blob = testsupport::ItemsDatImage(records, kLatestItemsDatVersion);
    if (!GetItemInfoManager()->LoadFromMem(blob.data(), blob.size()))
        std::abort();
}
