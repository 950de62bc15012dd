// The inventory panel at the bottom of the world screen ("ItemsParent" under the game menu): the
// tool bar, the item grid in its scroll area with the tab column (when the server switched tabs on),
// the drag handle on its top edge and the action button column beside the grid. Its geometry is
// worked out from the screen at every creation and kept in the layout record. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Entity;
class InventoryComponent;
class TouchDragComponent;

// Builds the panel under `parent` and returns "ItemsParent"; null for a null parent or when a part
// cannot be made (what was made is tagged for deletion).
Entity* CreateInventoryPanel(Entity* parent);
// Tool slot "Tool" + index in the tool bar.
Entity* CreateToolSlot(int32_t index, Entity* toolMenu);
// A text button of the action column, row `row`, named `name` and showing `text`.
Entity* CreateInventoryActionButton(const std::string& name, const std::string& text, int32_t row, Entity* column);
// An image button of the action column cut from a 4 x 4 sheet, showing `frame`, with its icon (the
// cell to the left) inside.
Entity* CreateInventoryIconButton(Entity* column, const std::string& name, const std::string& texture,
                                  CL_Vec2<float> size, int32_t row, std::pair<int32_t, int32_t> frame);

std::unique_ptr<InventoryComponent> MakeInventoryComponent();

// The screen-side offsets changed: the grid's background moves right of the left offset with as many
// whole cells as the narrower room holds, the action column follows its right edge and the grid is
// fitted again.
void MoveInventoryToUIOffsets();
