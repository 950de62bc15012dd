// The world's special-tile registry: single-tile slots, lists, counters and groups of linked tiles
// that other subsystems reach without scanning the grid. A tile enters it when an item is put into
// its foreground and leaves it before the item is replaced; registration runs its steps in order
// and the first step whose condition holds ends it, and unregistration walks the same steps.
#include "world/IWorldView.h"
#include "world/World.h"
#include "world/WorldLinks.h"

#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Measured between tile centres and inclusive: at 32 pixels a tile, 960 allows exactly 30 tiles in
// a straight line.
constexpr float kGroupReach = 960.0f;
constexpr size_t kMaxLinkedTiles = 256;
constexpr size_t kGroupSize = 4;
// Ad surfaces and their settings tile exist from this server protocol on.
constexpr int32_t kAdSurfaceProtocol = 132;
const CL_Vec2<float> kDefaultDoorPosition(200.0f, 200.0f);

bool IsDoorTile(const Tile& tile) { return tile.HasDoorExtra() || tile.HasAltSignText(); }

// Removes the first entry of `tile`.
void EraseFirst(std::vector<Tile*>& list, const Tile* tile)
{
    const auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end())
        list.erase(it);
}

void EraseEvery(std::vector<Tile*>& list, const Tile* tile) { std::erase(list, tile); }

// Unsigned: without the test an unmatched removal would wrap 0 round to 4294967295.
void CountDown(uint32_t& counter)
{
    if (counter > 0)
        --counter;
}

// Only neighbours collapse: A, A, B becomes A, B, while A, B, A stays as it is.
void RemoveAdjacentDuplicates(std::vector<Tile*>& list) { list.erase(std::unique(list.begin(), list.end()), list.end()); }

}  // namespace

void World::RegisterTile(Tile* tile)
{
    if (tile != nullptr)
        RunRegistryCascade(this, tile, true, GetServerProtocolVersion());
}

// The steps are chosen from the tile's current foreground, extra data and visible item, so this
// has to run while the old content is still in place; afterwards the search could end at a
// different step and leave stale entries behind.
void World::UnregisterTile(Tile* tile)
{
    if (tile != nullptr)
        RunRegistryCascade(this, tile, false, GetServerProtocolVersion());
}

// Asks whether registering or unregistering would change something, without changing it: the null
// world makes each step stop after noting itself.
bool World::RegistryActsOn(Tile& tile, bool add)
{
    // The newest protocol reaches every step that an older one reaches.
    return RunRegistryCascade(nullptr, &tile, add, std::numeric_limits<int32_t>::max());
}

// One function serves registration, unregistration and the dry run, which keeps their step order
// the same. A new step must go through act, or return before touching world, since world is null
// in a dry run. Its place matters as well, because an earlier match hides it.
bool World::RunRegistryCascade(World* world, Tile* tile, bool add, int32_t protocol)
{
    const int32_t fg = tile->m_foreground;
    const int32_t shown = tile->GetVisibleForeground();
    const ItemInfo* item = GetItemInfoManager()->GetItem(fg);
    const int32_t type = item != nullptr ? item->type : -1;
    const TileExtra* extra = tile->m_extra.get();
    bool acts = false;
    // Every step that changes something passes here first: a dry run (no world) only notes it.
    auto act = [&acts, world] {
        acts = true;
        return world != nullptr;
    };
    // A single-tile slot: set on registration, cleared on unregistration whatever tile it holds.
    auto slot = [&](Tile* World::*target) {
        if (act())
            world->*target = add ? tile : nullptr;
    };
    auto count = [&](uint32_t World::*counter) {
        if (!act())
            return;
        if (add)
            ++(world->*counter);
        else
            CountDown(world->*counter);
    };
    // A list whose unregistration removes every entry of the tile.
    auto list = [&](std::vector<Tile*> World::*target) {
        if (!act())
            return;
        if (add)
            (world->*target).push_back(tile);
        else
            EraseEvery(world->*target, tile);
    };
    // A list whose unregistration removes only the first entry.
    auto listFirst = [&](std::vector<Tile*> World::*target) {
        if (!act())
            return;
        if (add)
            (world->*target).push_back(tile);
        else
            EraseFirst(world->*target, tile);
    };

    // 1. The main door, and go on.
    if (IsMainDoorItemInfo(item))
        slot(&World::m_mainDoorTile);
    // 2. Doors.
    if (IsDoorTile(*tile)) {
        listFirst(&World::m_doorTiles);
        // Foreground 9358 is handled here when the tile counts as a door, and in step 18 when it
        // does not, because this step returns.
        if (fg == 9358)
            slot(&World::m_tile9358);
        return acts;
    }
    // 3. By foreground.
    switch (fg) {
    case 226: slot(&World::m_tile226); return acts;
    case 1278: slot(&World::m_tile1278); return acts;
    case 3750: slot(&World::m_tile3750); return acts;
    case 3616: slot(&World::m_tile3616); return acts;
    case 1276: slot(&World::m_tile1276); return acts;
    case 4884: slot(&World::m_tile4884); return acts;
    case 4758: slot(&World::m_tile4758); return acts;
    case 4992: slot(&World::m_tile4992); return acts;
    case 6282:
        if (act())
            world->UpdateTiles6282(tile, add);
        return acts;
    case 6156: list(&World::m_tiles6156); return acts;
    case 6154: case 8528: list(&World::m_tiles6154); return acts;
    case 7202: list(&World::m_tiles7202); return acts;
    default: break;
    }
    // 4. Locks.
    if (extra != nullptr && extra->m_type == kExtraLock) {
        count(&World::m_lockCount);
        // The count above has already noted the action, so a dry run can leave before world is
        // dereferenced.
        if (world == nullptr)
            return acts;
        // The newest world lock takes the slot, and only the tile that holds it may clear it. With
        // the plain slot helper, removing another world lock would empty it too.
        if (add && IsWorldLockItem(shown))
            world->m_worldLockTile = tile;
        else if (!add && world->m_worldLockTile == tile)
            world->m_worldLockTile = nullptr;
        return acts;
    }
    // 5.
    if (fg == 1436 || fg == 8246 || fg == 10258) {
        count(&World::m_count1436);
        return acts;
    }
    if (fg == 2072 || fg == 3072) {
        slot(fg == 2072 ? &World::m_tile2072 : &World::m_tile3072);
        return acts;
    }
    // 6. Text tiles.
    if (extra != nullptr && extra->m_type == kExtraTextTile) {
        if (act())
            world->UpdateTextTiles(tile, add);
        return acts;
    }
    // 7, 8.
    if (fg == 3200) {
        count(&World::m_count3200);
        return acts;
    }
    if (IsTileRuleItemC(fg)) {
        count(&World::m_count6286);
        return acts;
    }
    // 9. Numbered tiles get their number as a name; unregistration has nothing to undo.
    if (fg >= 2242 && fg <= 2250 && extra != nullptr) {
        // Pairs of ids share a number: 2242 and 2243 give 49, 2244 and 2245 give 50, 2250 gives
        // 53. The add test comes first so that a removal is not reported as an action.
        if (add && act())
            tile->m_extra->m_name = std::to_string((fg - 2242) / 2 + 49);
        return acts;
    }
    // 10. Steam.
    if (tile->IsSteamTile() || fg == 3270 || fg == 3496) {
        // The step is entered by the stored item but counted by the visible one. A tile matching
        // neither group is still finished here, uncounted.
        if (IsCountedTileItemA(shown))
            count(&World::m_steamCountA);
        else if (IsCountedTileItemB(shown))
            count(&World::m_steamCountB);
        return acts;
    }
    // 11.
    if (fg == 3316) {
        count(&World::m_count3316);
        return acts;
    }
    if (fg == 4344) {
        count(&World::m_count4344);
        return acts;
    }
    if (fg == 8020) {
        if (!act())
            return acts;
        if (add)
            world->m_tiles8020.insert(tile);
        else
            world->m_tiles8020.erase(tile);
        return acts;
    }
    // 12.
    if (extra != nullptr && extra->m_type == kExtraRobot) {
        count(&World::m_countExtra63);
        return acts;
    }
    // Between 12 and 13, unregistration only: storage extras leave the type-123 list.
    if (!add && extra != nullptr && (extra->m_type == kExtraSlot || extra->m_type == kExtraStorage)) {
        // Registration has no such step: there the tile goes on to the later type-123 test, which
        // adds it unless a step in between takes it first.
        if (item != nullptr && IsTypeGroup123Item(*item))
            list(&World::m_tilesType123);
        return acts;
    }
    // 13.
    switch (fg) {
    case 5958: slot(&World::m_tile5958); return acts;
    case 10058: slot(&World::m_tile10058); return acts;
    case 6084:
        if (!act())
            return acts;
        if (add)
            world->AddLinkedTile6084(tile);
        else
            world->RemoveLinkedTile6084(tile);
        return acts;
    case 6076: listFirst(&World::m_tiles6076); return acts;
    default: break;
    }
    // 14 to 17.
    if (type == 120) {
        listFirst(&World::m_tilesType120);
        return acts;
    }
    if (IsTileRuleItemB(fg)) {
        slot(&World::m_tile3760);
        return acts;
    }
    if (type == 121 || tile->m_background == 6864)
        return acts;
    if (item != nullptr && IsTypeGroup123Item(*item)) {
        list(&World::m_tilesType123);
        return acts;
    }
    // 18.
    switch (fg) {
    case 7394: list(&World::m_tiles7394); return acts;
    case 7524: list(&World::m_tiles7524); return acts;
    case 9270: list(&World::m_tiles9270); return acts;
    case 9346: list(&World::m_tiles9346); return acts;
    case 9358: slot(&World::m_tile9358); return acts;
    default: break;
    }
    // 19 to 21.
    if (type == 133 && protocol >= kExtendedServerProtocolVersion) {
        list(&World::m_tilesType133);
        return acts;
    }
    if (IsTileRuleItemA(fg) && protocol >= kAdSurfaceProtocol) {
        list(&World::m_adSurfaceTiles);
        if (world != nullptr) {
            if (IWorldView* view = GetWorldView())
                view->RefreshAdPlacements();
        }
        return acts;
    }
    if (fg == 10876 && protocol >= kAdSurfaceProtocol)
        slot(&World::m_tile10876);
    return acts;
}

// Keeps the list and its leader together: after each call the leader is null when the list is
// empty, and otherwise one of its tiles.
void World::UpdateTiles6282(Tile* tile, bool add)
{
    if (add) {
        if (m_leaderTile6282 == nullptr)
            m_leaderTile6282 = tile;
        m_tiles6282.push_back(tile);
        return;
    }
    // Erasing first guarantees that front() below is a tile that stays. The departing tile's flags
    // are still readable, since it leaves the list but is not destroyed here.
    EraseEvery(m_tiles6282, tile);
    if (m_tiles6282.empty()) {
        m_leaderTile6282 = nullptr;
    } else if (m_leaderTile6282 == tile) {
        // The shared state of all 6282 tiles moves to the new leader.
        m_tiles6282.front()->m_flags = tile->m_flags;
        m_leaderTile6282 = m_tiles6282.front();
    }
}

void World::UpdateTextTiles(Tile* tile, bool add)
{
    if (add) {
        m_textTiles.emplace_back(tile, std::string());
        return;
    }
    const auto it = std::find_if(m_textTiles.begin(), m_textTiles.end(),
                                 [tile](const std::pair<Tile*, std::string>& entry) { return entry.first == tile; });
    if (it != m_textTiles.end())
        m_textTiles.erase(it);
}

void World::AddLinkedTile6084(Tile* tile)
{
    // Every linked tile lists every later one, so the lists grow with the square of their number:
    // a world holding tens of thousands of these tiles would exhaust memory. Beyond the cap further
    // tiles stay unlinked.
    if (m_linkedTiles6084.size() >= kMaxLinkedTiles) {
        if (!m_linkedTilesCapped)
            LogMessage("World %s links more than %d tiles; the rest stay unlinked", ServerTextForLog(m_name).c_str(),
                       static_cast<int32_t>(kMaxLinkedTiles));
        m_linkedTilesCapped = true;
        return;
    }
    bool anySwitchedOn = false;
    for (Tile* listed : m_linkedTiles6084) {
        if (listed->m_extra) {
            std::vector<int32_t>& values = listed->m_extra->m_list;
            // Guards against a second entry when the tile was already linked. Adding A, B, C in
            // turn leaves A with B and C, B with C, and C with nothing.
            if (std::find(values.begin(), values.end(), tile->m_index) == values.end())
                listed->m_extra->AddListValue(tile->m_index);
        }
        anySwitchedOn = anySwitchedOn || (listed->m_flags & TILEFLAG_ON) != 0;
    }
    // Once for the whole list: the groups depend on the flags and positions only, not on the
    // lists just extended.
    if (anySwitchedOn)
        ComputeTileGroups();
    // Pushed after the loop, so a newly linked tile does not put its own index into its own list,
    // and the grouping above looks only at the tiles linked before it.
    m_linkedTiles6084.push_back(tile);
    RemoveAdjacentDuplicates(m_linkedTiles6084);
}

// Undoes the link from all sides: the group, the index held by the others, then the tile's own
// place. The remaining members of a dissolved group become free again but are not regrouped here.
void World::RemoveLinkedTile6084(Tile* tile)
{
    RemoveTileGroupOf(tile);
    for (Tile* listed : m_linkedTiles6084) {
        if (listed->m_extra)
            listed->m_extra->RemoveListValue(tile->m_index);
    }
    EraseEvery(m_linkedTiles6084, tile);
    RemoveAdjacentDuplicates(m_linkedTiles6084);
}

// Looks for sets of four switched-on, ungrouped tiles that choose one another as nearest
// neighbours. New groups are appended to m_tileGroups, and a copy of the whole list is returned,
// existing groups included. With fewer than four linked tiles nothing is searched.
std::vector<std::vector<Tile*>> World::ComputeTileGroups()
{
    if (m_linkedTiles6084.size() < kGroupSize)
        return m_tileGroups;

    auto eligible = [this](const Tile* t) { return (t->m_flags & TILEFLAG_ON) != 0 && !IsTileInGroup(t); };
    std::vector<std::vector<Tile*>> candidates;
    for (Tile* t : m_linkedTiles6084) {
        if (!eligible(t))
            continue;
        // The three nearest others within reach; a stable sort keeps the first met first on ties.
        std::vector<std::pair<float, Tile*>> near;
        for (Tile* other : m_linkedTiles6084) {
            if (other == t || !eligible(other))
                continue;
            const float d = t->GetCenterPos().Distance(other->GetCenterPos());
            if (d > 0.0f && d <= kGroupReach)
                near.emplace_back(d, other);
        }
        std::stable_sort(near.begin(), near.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Tile*> candidate{t};
        for (size_t i = 0; i < near.size() && candidate.size() < kGroupSize; ++i)
            candidate.push_back(near[i].second);
        candidates.push_back(std::move(candidate));
    }

    for (size_t c = 0; c < candidates.size(); ++c) {
        const std::vector<Tile*> current = candidates[c];
        if (current.size() != kGroupSize)
            continue;
        int matches = 0;
        // Four tiles in a square each list the other three, so the first candidate finds 3 matches
        // and becomes the group. The matched ones are cleared, which gives them size 0 and stops
        // the same group from being stored again in another order.
        for (size_t p = 0; p < candidates.size(); ++p) {
            std::vector<Tile*>& other = candidates[p];
            if (p == c || other.size() != kGroupSize || other == current)
                continue;
            const bool holdsAll = std::all_of(current.begin(), current.end(), [&other](const Tile* t) {
                return std::find(other.begin(), other.end(), t) != other.end();
            });
            if (holdsAll) {
                ++matches;
                other.clear();
            }
        }
        // One match for each of the other three members means the choice is mutual. A fifth tile
        // that has three of the four as its nearest yields no group as long as they do not list it
        // back.
        if (matches == 3)
            m_tileGroups.push_back(current);
    }
    return m_tileGroups;
}

// Stops at the first hit: tiles already in a group are not eligible for another, so there is one
// at most.
void World::RemoveTileGroupOf(const Tile* tile)
{
    for (auto it = m_tileGroups.begin(); it != m_tileGroups.end(); ++it) {
        if (std::find(it->begin(), it->end(), tile) != it->end()) {
            m_tileGroups.erase(it);
            return;
        }
    }
}

bool World::IsTileInGroup(const Tile* tile) const
{
    return std::any_of(m_tileGroups.begin(), m_tileGroups.end(), [tile](const std::vector<Tile*>& group) {
        return std::find(group.begin(), group.end(), tile) != group.end();
    });
}

int32_t World::GetWorldLockOwner() const
{
    if (m_worldLockTile == nullptr || !m_worldLockTile->m_extra)
        return -1;
    return m_worldLockTile->m_extra->m_owner;
}

// Answers false when there is no world lock as well, so false alone does not tell a locked world
// from an unlocked one.
bool World::HasWorldLockAccess(int32_t userID) const
{
    if (m_worldLockTile == nullptr || !m_worldLockTile->m_extra)
        return false;
    return m_worldLockTile->m_extra->HasAccess(userID, m_worldLockTile);
}

// Searches in one walk over the doors in registration order. An empty id returns the first plain
// door; a given id returns the first open door whose text matches, and the last plain door is the
// fallback when none does. With no door to use, the fixed default position is returned.
CL_Vec2<float> World::FindDoorPosition(const std::string& doorID) const
{
    if (m_doorTiles.empty())
        return kDefaultDoorPosition;
    const Tile* plainDoor = nullptr;
    for (const Tile* door : m_doorTiles) {
        if (door->ForegroundHasItemFlag2()) {
            // A door with this flag set, or showing item 1682, cannot be a destination even when
            // its id matches. Nor does it become the fallback, since the continue below skips that
            // part.
            const bool open = (door->m_flags & TILEFLAG_BIT512) == 0 && door->GetVisibleForeground() != 1682;
            if (open && !doorID.empty() && door->m_extra && door->m_extra->m_text2 == doorID)
                return door->GetPixelPos();
            continue;
        }
        if (doorID.empty())
            return door->GetPixelPos();
        plainDoor = door;
    }
    if (plainDoor != nullptr) {
        // A fallback showing 9358 hands over to the main door where one is registered.
        if (plainDoor->GetVisibleForeground() == 9358 && m_mainDoorTile != nullptr)
            return m_mainDoorTile->GetPixelPos();
        return plainDoor->GetPixelPos();
    }
    LogError("White door missing from map %s", ServerTextForLog(m_name).c_str());
    return kDefaultDoorPosition;
}
