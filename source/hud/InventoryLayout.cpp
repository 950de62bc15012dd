// The world screen's layout record; see InventoryLayout.h.
#include "source/hud/InventoryLayout.h"

InventoryLayout& GetInventoryLayout()
{
    static InventoryLayout layout;
    return layout;
}
