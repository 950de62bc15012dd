// The inventory tabs: a column of square buttons left of the item grid that narrow it to one kind of
// item ("All", "Blocks", "Seeds", "Clothes", "Other"). The tab data lives in the layout record; the
// panel builds the column when the server has switched tabs on, and a click makes a tab current,
// empties the search and rebuilds the grid. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Entity;
struct InventoryLayout;
class VariantList;

// The tab names in their fixed order; the game logic's tab statistics count clicks by them.
const std::vector<std::string>& GetInventoryTabNames();
// Fills the tab names, cells and colours once, shows every tab again and resets the search room.
void InitInventoryTabs(InventoryLayout& layout);
// The server's comma-separated list of tabs to leave out; the first tab left becomes current.
void ApplyExclusiveInventoryTabs(const std::string& value);
// The server's "enableInventoryTab": tabs and the search box appear at the next panel creation.
void SetInventoryTabsEnabled(bool enabled);
bool AreInventoryTabsEnabled();

// Builds "TabsShadowBG" at (x, y) in the panel's background with one tab of (w, h) per visible tab
// and the selection over the current one; null when a tab cannot be made.
Entity* CreateInventoryTabs(Entity* background, float x, float y, float w, float h);
// One tab of the tab sheet at `frame`, scaled to `size`, with its icon; clickable ones call
// OnInventoryTabClicked. Null (and the tab tagged for deletion) when the icon cannot be made.
Entity* CreateInventoryTab(Entity* parent, const std::string& name, std::pair<int32_t, int32_t> frame,
                           CL_Vec2<float> position, CL_Vec2<float> size, CL_Vec2<float> aspect, uint32_t colour,
                           bool clickable);
void OnInventoryTabClicked(VariantList* list);
