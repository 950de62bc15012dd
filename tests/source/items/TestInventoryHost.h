// The game around an inventory, set by the test: the session flags, the world, the local player and
// the inventory panel's filter, with a count of the punch button refreshes and filter reads.
#pragma once

#include "items/InventoryHost.h"

#include <string>

class TestInventoryHost : public InventoryHost {
public:
    bool IsBigBackpack() const override { return bigBackpack; }
    bool IsTutorialRestricted() const override { return tutorial; }
    bool WorldHasAltFistFlag() const override { return altFistWorld; }
    bool HasLocalPlayer() const override { return localPlayer; }
    bool LocalPlayerHasWorldLockAccess() const override { return lockAccess; }
    void UpdatePunchButtonIcon() override { ++punchButtonUpdates; }
    std::string GetInventoryTabFilter() const override
    {
        ++filterReads;
        return tab;
    }
    std::string GetInventorySearchFilter() const override { return search; }

    bool bigBackpack = false;
    bool tutorial = false;
    bool altFistWorld = false;
    bool localPlayer = false;
    bool lockAccess = false;
    std::string tab = "All";
    std::string search;
    int punchButtonUpdates = 0;
    mutable int filterReads = 0;
};
