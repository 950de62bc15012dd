// The store's mark-up: one command a line, fields split at "|", the command in field 0. The content
// parser fills the store's scroll area with item buttons, banners, image buttons and labels and sets
// the navigation state; the tab parser fills the tab bar of the tabbed layout. Each ignores the
// other's commands and every line it does not know; a builder line with too few fields is skipped
// with a log line naming its command, and fields are read only in whole groups, so nothing past a
// line's fields is ever read. A page builds at most kStoreMaxElements elements; a page cut by that
// or by the mark-up's limits (MarkupLines.h) says so below its content ("StorePageCut"), and its tab,
// description, back and selection lines are read wherever they stand.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Entity;
struct MarkupNumber;

inline constexpr int kStoreMaxElements = 500;

// The fields of one add_button line, with the defaults of the groups the line does not hold.
struct StoreItemFields {
    std::string name;
    std::string displayName;
    std::string imageFile;
    std::string description;
    int32_t frameX = 0;
    int32_t frameY = 0;
    int32_t gemCost = 0;
    // From 10 fields.
    int32_t vCost = 0;
    std::string textOverlay;
    // From 17 fields.
    std::string textureOverlayFile;
    int32_t textureOverlayX = -1;
    int32_t textureOverlayY = -1;
    std::string popupImagePath;
    int32_t popupImageX = -1;
    int32_t popupImageY = -1;
    std::string descriptionIAP;
    // From 23 fields.
    int32_t unlocked = 1;
    std::string disabledOverlayFile;
    int32_t disabledOverlayX = -1;
    int32_t disabledOverlayY = -1;
    std::string disabledText;
    std::string disabledTime;
    // From 24 and 25 fields.
    int32_t pveCost = 0;
    int32_t voucherCost = 0;
};

// The groups an add_button line holds (8 to 9 fields: 1-7; 10 to 16: 1-9; 17 to 22: 1-16; 23: 1-22;
// 24: 1-23; 25 or more: 1-24); false for fewer than 8 fields.
bool ReadStoreItemFields(const std::vector<std::string>& fields, StoreItemFields* item);

// Where the builders put the next element, in the coordinates of "scroll_child" (or the tab bar).
struct StoreLayout {
    CL_Vec2<float> cursor{10.0f, 5.0f};
    // The width of one row of elements, and the menu's height (unused by the builders).
    CL_Vec2<float> wrapArea;
    bool firstElement = true;
};

// Fills the menu's "scroll_child" from the mark-up and returns the wrap area; (0, 0) for a null menu.
// With `resetScroll` (tabbed layout) the scroll area goes back to its top.
CL_Vec2<float> StoreMenuParseMarkup(Entity* menu, const std::string& markup, bool resetScroll);
// Fills the tab bar from the mark-up's "add_tab_button" lines.
void StoreMenuParseTabs(Entity* tabBar, const std::string& markup);
// Every number the two parsers take from the mark-up.
std::span<const MarkupNumber> GetStoreMarkupNumbers();
