// Choosing a cell of a list by time. Periods and list lengths often come from the item database,
// which the server sends: every division here goes through NonZeroPeriod and every index is checked
// against its list, so a record with a period of 0 or an empty frame list draws nothing instead of
// dividing by zero or reading past a list.
#pragma once

#include "avatar/AvatarItemLook.h"

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A cell of a sheet: (column, row).
using ItemCell = CL_Vec2<int32_t>;

// (tick / period) mod count; 0 for an empty list.
inline size_t CycleIndex(uint32_t tick, uint32_t period, size_t count)
{
    return count == 0 ? 0 : (tick / NonZeroPeriod(period)) % count;
}

// The cell at `index`, or null past the end of the list.
inline const ItemCell* CellAt(std::span<const ItemCell> cells, size_t index)
{
    return index < cells.size() ? &cells[index] : nullptr;
}

// The cell at `index`, the first cell past the end, null for an empty list.
inline const ItemCell* CellOrFirst(std::span<const ItemCell> cells, size_t index)
{
    return cells.empty() ? nullptr : &cells[index < cells.size() ? index : 0];
}

// The cell of `cells` that the clock shows now: (tick / period) mod its length; null for an empty list.
inline const ItemCell* CycledCell(std::span<const ItemCell> cells, uint32_t tick, uint32_t period)
{
    return CellAt(cells, CycleIndex(tick, period, cells.size()));
}

// A list of its own of the cells of a constant table.
inline std::vector<ItemCell> CellList(std::span<const ItemCell> cells) { return {cells.begin(), cells.end()}; }
