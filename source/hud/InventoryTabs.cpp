// The inventory tab names.
#include "source/hud/InventoryTabs.h"

const std::vector<std::string>& GetInventoryTabNames()
{
    static const std::vector<std::string> names;
    return names;
}
