// The world screen's layout record; see InventoryLayout.h.
#include "source/hud/InventoryLayout.h"

#include "engine/util/ScreenUtils.h"
#include "source/hud/InventoryTabs.h"

// Builds the shared layout record on the first call and prepares its tabs, so InitInventoryTabs
// must not call GetInventoryLayout itself.
InventoryLayout& GetInventoryLayout()
{
    static InventoryLayout layout = [] {
        InventoryLayout made;
        InitInventoryTabs(made);
        return made;
    }();
    return layout;
}

float InventoryPanelTopY()
{
    const float top = GetInventoryLayout().inventoryTopOnScreen;
    // Zero or less counts as unset: a 1000-pixel-high screen then gives 700.
    return top > 0.0f ? top : 0.7f * static_cast<float>(GetScreenHeight());
}
