// The world screen's shared layout values: the inventory panel's geometry, the resting and saved
// places of the inventory panel and of the console log, the console's width and drag limits, the
// inventory tabs and the state of the inventory search. One record for the whole process; the
// panel builder computes its geometry, the console, the sliding, the tabs, the search, the touch
// controls and the grid write their fields, and the HUD, the chat input, the menus and the world
// camera read them. Screen pixels unless stated. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct InventoryLayout {
    float iconSize = 0.0f;
    float uiScale = 0.0f;
    float buttonMarginX = 0.0f;
    float buttonMarginY = 0.0f;
    float slotSpacing = 0.0f;
    float slotSize = 0.0f;
    float toolBarWidth = 0.0f;
    float toolBarHeight = 0.0f;
    float toolBarX = 0.0f;
    float toolMenuWidth = 0.0f;
    float toolMenuHeight = 0.0f;
    float inventoryBGWidth = 0.0f;
    float inventoryBGHeight = 0.0f;
    float gridWidth = 0.0f;
    float gridHeight = 0.0f;
    float grabHeight = 0.0f;
    float panelMaxHeight = 0.0f;
    float gridTopPadding = 0.0f;
    float actionButtonWidth = 0.0f;
    float actionButtonHeight = 0.0f;
    float columnMarginX = 0.0f;
    float columnMarginY = 0.0f;
    float buttonColumnWidth = 0.0f;
    float buttonColumnHeight = 0.0f;
    // Where "ItemsParent" rests; the y mirrors the setting "defaultInventoryHeight".
    float savedInventoryX = 0.0f;
    float savedInventoryY = 0.0f;
    // The console's x while it is hidden.
    float savedConsoleX = 0.0f;
    // The console handle's resting y and its drag limits.
    float consoleY = 0.0f;
    float consoleMaxY = 0.0f;
    float consoleMinY = 0.0f;
    float toolMarginX = 0.0f;
    float toolMarginY = 0.0f;
    // The console's height at creation, its default (0.2 H) and alternative (0.16 H) handle places,
    // and its width.
    float consoleStartY = 0.0f;
    float consoleDefaultY = 0.0f;
    float consoleAltY = 0.0f;
    float consoleWidth = 0.0f;
    // The touch controls' arrow width and jump and punch width, from their last creation.
    float touchArrowSize = 0.0f;
    float touchActionSize = 0.0f;
    // The world camera keeps the player between the inventory's top and the console's handle.
    float inventoryTopOnScreen = 0.0f;
    float consoleEdgeOnScreen = 0.0f;
    std::vector<std::string> allTabs;
    // Each tab's cell (column, row) in the 4 x 4 tab sheet, and the panel's border colour while it
    // is current.
    std::map<std::string, std::pair<int32_t, int32_t>> tabFrames;
    std::map<std::string, uint32_t> tabColours;
    std::vector<std::string> visibleTabs;
    std::string currentTab;
    std::string searchText;
    bool searchBoxShown = true;
    float searchBoxHeight = 0.0f;
    float consoleYBeforeSearch = 0.0f;
    float inventoryYBeforeSearch = 0.0f;
    float tabColumnWidth = 0.0f;
    // The panel was raised for typing a search and comes down when the keyboard closes.
    bool raisedForSearch = false;
};

// Made on first use with the inventory tabs prepared.
InventoryLayout& GetInventoryLayout();
// The inventory panel's top on screen; 0.7 of the screen's height until the HUD lays the panel out.
float InventoryPanelTopY();
