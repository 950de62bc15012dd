// What the inventory reads of the game around it: the session's settings, the current world, the
// local player and the inventory panel. The game session gives the inventory its implementation;
// an inventory without one behaves as outside any session (narrow records, no world, no local
// player, the "All" tab and no search text).
#pragma once

#include <string>

class InventoryHost {
public:
    virtual ~InventoryHost() = default;

    // The server's configuration turned the big backpack on (records with a 16-bit entry count).
    virtual bool IsBigBackpack() const = 0;
    virtual bool IsTutorialRestricted() const = 0;
    // The current world has the alternative-fist flag; false outside a world.
    virtual bool WorldHasAltFistFlag() const = 0;
    virtual bool HasLocalPlayer() const = 0;
    // The world's main lock grants the local player access; false when the world has no such lock.
    virtual bool LocalPlayerHasWorldLockAccess() const = 0;
    // Redraws the touch controls' punch button from quick slot 0.
    virtual void UpdatePunchButtonIcon() = 0;
    // The inventory panel's tab name and search text.
    virtual std::string GetInventoryTabFilter() const = 0;
    virtual std::string GetInventorySearchFilter() const = 0;
};
