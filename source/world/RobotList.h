// The command robots of the current world, in registration order, owned by the list, with the
// push cool-down that all of them share. The world renderer holds it: it registers every robot
// tile after a world loads, every change of a tile from the server (a tile change, a tile's
// record, a list of tiles, a lock's area) has it follow that tile, and it is updated and drawn
// once a frame.
#pragma once

#include "world/CommandRobot.h"

#include <cstdint>
#include <memory>
#include <vector>

class RobotShotList;
class Tile;
class World;
class WorldTileMap;

class RobotList {
public:
    RobotList() = default;
    virtual ~RobotList() = default;
    RobotList(const RobotList&) = delete;
    RobotList& operator=(const RobotList&) = delete;

    // Replaces the robots by one for every robot tile of the map; none without a map.
    void RegisterAll(WorldTileMap* map);
    // A robot for the tile, or the one standing there already with its commands read again.
    void RegisterTile(Tile* tile);
    void UnregisterTile(const Tile* tile);
    // After the tile changed: a robot stands there exactly while its foreground is a robot item (one
    // standing there already has its commands read again), whatever took the robot's place.
    void FollowTile(Tile* tile);
    void Update(RobotShotList& shots);
    void Draw() const;
    void TouchLocalPlayer(float* velocityX, float* velocityY);

    const std::vector<std::unique_ptr<CommandRobot>>& GetRobots() const { return m_robots; }
    int32_t GetPushDeadline() const { return m_pushDeadline; }

private:
    CommandRobot* FindRobotAt(const Tile* tile);

    std::vector<std::unique_ptr<CommandRobot>> m_robots;
    // World-clock milliseconds before which no robot pushes the player again.
    int32_t m_pushDeadline = 0;
    World* m_world = nullptr;
};
