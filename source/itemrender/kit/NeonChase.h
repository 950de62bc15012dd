// The neon chase: lights that run along one row of a sheet, one cell per step, then rest lit. The
// neon Christmas tree and the neon wings play it on their own rows.
#pragma once

#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// The columns of the row, in order.
inline constexpr int32_t kNeonChaseColumns[] = {7, 7, 7, 7, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 0, 1, 2, 3, 4, 5, 6,
                                                7, 7, 7, 7, 1, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};

// The chase's cells on `row`.
inline std::vector<ItemCell> NeonChaseCells(int32_t row)
{
    std::vector<ItemCell> cells;
    for (int32_t column : kNeonChaseColumns)
        cells.push_back({column, row});
    return cells;
}
