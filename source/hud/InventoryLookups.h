// The inventory panel's parts found again by name, for the code that acts on them after the panel is
// built. Each answers null when the panel or a step on the way is missing.
#pragma once

class Entity;
class EntityComponent;

// The drag component of the panel's handle "InventoryGrab".
EntityComponent* GetInventoryGrabDrag();
// The item grid's scroll area.
Entity* GetInventoryScroll();
// The search switch in the button column, and its icon.
Entity* GetSearchSwitcher();
Entity* GetSearchSwitcherIcon();
// The search row's icon background, the search box, its scroll area and its text input.
Entity* GetInventorySearchIcon();
Entity* GetInventorySearchBox();
Entity* GetInventorySearchScroll();
Entity* GetInventorySearchInput();
// The input's text component.
EntityComponent* GetInventorySearchText();
// The column of tab buttons beside the grid.
Entity* GetInventoryTabsColumn();
// What the empty search box shows.
const char* GetSearchPlaceholderText();
