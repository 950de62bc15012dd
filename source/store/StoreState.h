// The store's process-wide state, which outlives every store menu: the selected page or item, the
// page the Back button navigates to and the selection it sends along, the size of the last item
// button built and the header counters' text height.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

class Entity;

struct StoreState {
    std::string selection;
    std::string backTarget;
    // The set_back_focus value followed by "_menu".
    std::string backFocus;
    CL_Vec2<float> lastItemSize;
    float headerFontHeight = 0.0f;
};

StoreState& GetStoreState();
const std::string& GetStoreSelection();
void ClearStoreSelection();
void ClearStoreBackTarget();
// The entity under "StoreMenu" named by the selection; null (with "Error finding %s" logged when
// the name names nothing) when the selection is empty or no store is open.
Entity* GetStoreMenuPage();
