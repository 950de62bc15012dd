// The list of command robots; see RobotList.h.
#include "world/RobotList.h"

#include "world/ItemTypes.h"
#include "world/RobotShotList.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/core/Log.h"

namespace {

// Keeps the command robots in step with the robot tiles of the map. RegisterAll rebuilds the list
// for a loaded world, and FollowTile later adds, reloads or drops the robot of one changed tile. A
// robot is known by its tile's column and row, so a place holds at most one when changes come
// through RegisterTile. Updating, drawing and touching run in registration order.
bool IsRobotItem(int32_t id)
{
    const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(id);
    return item != nullptr && item->type == kItemTypeRobot;
}

}  // namespace

void RobotList::RegisterAll(WorldTileMap* map)
{
    // The old robots go even when there is no map, and m_world is set before the loop because each
    // new robot is given it.
    m_robots.clear();
    m_world = map != nullptr ? map->GetWorld() : nullptr;
    if (map == nullptr)
        return;
    int32_t position = 0;
    // `position` carries the search from one call to the next, so a skipped tile does not end it.
    while (Tile* tile = map->FindNextTileWithItemType(kItemTypeRobot, &position)) {
        if (!tile->HasExtraOfType(kExtraRobot))
            continue;
        LogMessage("Register , %i , %i", tile->m_x, tile->m_y);
        // The same foreground test as in FollowTile, so loading and later changes agree on what
        // counts as a robot.
        if (!IsRobotItem(tile->m_foreground))
            continue;
        auto robot = std::make_unique<CommandRobot>(m_world);
        robot->LoadCommands(tile);
        m_robots.push_back(std::move(robot));
    }
}

void RobotList::RegisterTile(Tile* tile)
{
    LogMessage("Register , %i , %i", tile->m_x, tile->m_y);
    // A robot placed again where one stands already takes its place: the server may repeat the
    // change as often as it likes, and a robot per change would pile up without end.
    if (CommandRobot* standing = FindRobotAt(tile)) {
        standing->LoadCommands(tile);
        return;
    }
    auto robot = std::make_unique<CommandRobot>(m_world);
    robot->LoadCommands(tile);
    m_robots.push_back(std::move(robot));
}

CommandRobot* RobotList::FindRobotAt(const Tile* tile)
{
    for (const std::unique_ptr<CommandRobot>& robot : m_robots) {
        const Tile* own = robot->GetTile();
        // Compares coordinates rather than tile pointers.
        if (own != nullptr && own->m_x == tile->m_x && own->m_y == tile->m_y)
            return robot.get();
    }
    return nullptr;
}

void RobotList::UnregisterTile(const Tile* tile)
{
    CommandRobot* robot = FindRobotAt(tile);
    if (robot == nullptr) {
        LogError("Cannot un register , as robot is not found");
        return;
    }
    robot->m_commands.clear();
    LogMessage("Deleting All Commands");
    // Frees the robot, so `robot` must not be used after this; the others keep their order.
    std::erase_if(m_robots, [robot](const std::unique_ptr<CommandRobot>& entry) { return entry.get() == robot; });
    LogMessage("UnRegisterTile , %i , %i", tile->m_x, tile->m_y);
}

void RobotList::FollowTile(Tile* tile)
{
    if (IsRobotItem(tile->m_foreground)) {
        RegisterTile(tile);
        return;
    }
    // UnregisterTile logs an error when no robot is found, and a change to an ordinary tile is no
    // error, so the lookup comes first.
    if (FindRobotAt(tile) != nullptr)
        UnregisterTile(tile);
}

void RobotList::Update(RobotShotList& shots)
{
    for (const std::unique_ptr<CommandRobot>& robot : m_robots)
        robot->Update(shots);
}

void RobotList::Draw() const
{
    for (const std::unique_ptr<CommandRobot>& robot : m_robots)
        robot->Draw();
}

void RobotList::TouchLocalPlayer(float* velocityX, float* velocityY)
{
    for (const std::unique_ptr<CommandRobot>& robot : m_robots) {
        // A robot that returns false ends the pass, and later ones are not asked. All share one
        // deadline, passed by pointer.
        if (!robot->TouchLocalPlayer(velocityX, velocityY, &m_pushDeadline))
            return;
    }
}
