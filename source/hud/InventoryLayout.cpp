// The world screen's layout record; see InventoryLayout.h.
#include "source/hud/InventoryLayout.h"

#include "source/hud/InventoryTabs.h"

InventoryLayout& GetInventoryLayout()
{
    static InventoryLayout layout = [] {
        InventoryLayout made;
        InitInventoryTabs(made);
        return made;
    }();
    return layout;
}
