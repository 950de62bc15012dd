// Changes the server makes to tiles: putting an item into a cell as a confirmed tile change does,
// and marking the cells a lock governs. The robot list follows each tile whose foreground changes.
#include "world/ItemTypes.h"
#include "world/LockAreaTiles.h"
#include "world/IWorldView.h"
#include "world/RobotList.h"
#include "world/World.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include "items/ItemPredicates.h"
#include "session/ZezuUpdatePacket.h"

#include <algorithm>
#include <cstdint>

namespace {

// The current world's robots follow the tile's new foreground.
void FollowTileWithRobots(Tile* tile)
{
    // Does nothing when there is no current view or the view has no robot list. Callers run it
    // after SetForeground, so the tile already carries its new item.
    IWorldView* view = GetWorldView();
    if (RobotList* robots = view != nullptr ? view->GetRobotList() : nullptr)
        robots->FollowTile(tile);
}

}  // namespace

// Changes at most one layer per call, chosen by the item's type. Seeds, backgrounds and other
// nonzero types each return from their own branch, and type 0 removes what is there. A cell
// outside the grid is ignored.
void WorldTileMap::PutItem(int32_t x, int32_t y, int32_t itemID)
{
    Tile* tile = GetTile(x, y);
    if (tile == nullptr)
        return;
    const int32_t type = GetTileItemType(itemID);
    // Both layers are read before any setter runs, because the effect checks further down need the
    // old items.
    const int32_t shownBefore = tile->GetVisibleForeground();
    const int32_t backgroundBefore = tile->m_background;
    IWorldView* view = GetWorldView();

    // A seed goes only into a cell with no foreground; otherwise the call leaves the tile as it
    // was.
    if (type == kItemTypeSeed) {
        const ItemInfo* item = GetTileItem(itemID);
        if (tile->m_foreground == 0 && item != nullptr)
            tile->PlantSeed(*item, m_world, 0, false);
        return;
    }
    if (IsBackgroundItemType(type)) {
        tile->SetBackground(itemID, 0, m_world);
        UpdateNeighbourhoodConnections(x, y);
        if (view != nullptr) {
            // Putting the effect background over itself skips the drop and only adds again.
            if (backgroundBefore == kItemEffectBackground && itemID != kItemEffectBackground)
                view->DropTileEffect(x, y);
            if (itemID == kItemEffectBackground)
                view->AddTileEffect(x, y);
        }
        return;
    }
    if (type != 0) {
        tile->SetForeground(itemID, 0, m_world, false);
        if (itemID == 4712)
            tile->SetFlags(TILEFLAG_ON);
        if (HasTileBoundEffect(itemID) && view != nullptr)
            view->AddTileEffect(x, y);
        FollowTileWithRobots(tile);
        return;
    }
    // Removal takes the visible foreground first and returns, so a cell with both layers keeps its
    // background until a later call of type 0.
    if (shownBefore != 0) {
        tile->SetForeground(0, 0, m_world, false);
        if (HasTileBoundEffect(shownBefore) && view != nullptr)
            view->DropTileEffect(x, y);
        FollowTileWithRobots(tile);
        return;
    }
    if (backgroundBefore != 0) {
        tile->SetBackground(0, 0, m_world);
        if (backgroundBefore == kItemEffectBackground && view != nullptr)
            view->DropTileEffect(x, y);
    }
}

void WorldTileMap::ApplyLockArea(const ZezuUpdatePacket& record, const uint8_t* extra, uint32_t extraLength)
{
    Tile* lock = GetTile(record.tileX, record.tileY);
    if (lock == nullptr)
        return;
    // A lock already here with the same owner is not placed again, so its extra stays; only its
    // area is rebuilt below.
    const bool sameLock = lock->HasLockExtra() && lock->m_extra->m_owner == record.netID;
    if (!sameLock) {
        lock->SetForeground(record.value, 0, m_world, false);
        if (lock->m_extra)
            lock->m_extra->SetOwner(record.netID);
        FollowTileWithRobots(lock);
    }
    // Old links go before the extra data is looked at, so a record without any leaves the lock
    // governing no tiles.
    ClearGovernedTiles(lock);

    // The indexes the record announces, as far as its extra data holds them.
    if (extra == nullptr)
        return;
    // The length is capped at INT32_MAX because a larger unsigned value would turn negative as an
    // int.
    LockAreaTiles governed;
    int offset = 0;
    // The reader never writes through the buffer.
    governed.Serialize(const_cast<uint8_t*>(extra), static_cast<int>(std::min<uint32_t>(extraLength, INT32_MAX)),
                       &offset, false, static_cast<uint32_t>(record.targetNetID));
    for (const uint16_t index : governed.tiles) {
        // Indexes beyond the grid give null and are skipped.
        if (Tile* tile = GetTileByIndex(index))
            tile->SetParent(lock->m_index);
    }
}

// Each governed tile holds its lock's index, so finding them takes a pass over the whole grid.
// With at most 65,025 tiles the highest index is 65,024, which fits 16 bits.
void WorldTileMap::ClearGovernedTiles(const Tile* lockTile)
{
    const uint16_t index = lockTile->m_index;
    for (Tile& tile : m_tiles) {
        if (tile.m_parent == index)
            tile.SetParent(0);
    }
}
