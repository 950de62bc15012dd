// The inventory panel's geometry, worked out from the screen each time the panel is made and kept in
// the layout record (InventoryLayout): icon scale, cell sizes, tool bar, grid, background, action
// button column. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

// The icon scale from the screen's pixel density, before the exact screen sizes that override it.
float ComputeInventoryUIScale();
// The room the item grid may take, less the UI offsets and the tab column.
CL_Vec2<float> GetInventoryVisibleSize();
// The grid's width in whole cells of the layout record's size and spacing that fit `visibleWidth`.
float ComputeInventoryGridWidth(float visibleWidth);
// Writes the panel's geometry fields of the layout record in their order; the tab column's width is
// read from the record.
void ComputeInventoryPanelLayout();
