// A command robot: a tile whose foreground is a robot item and whose extra lists command items.
// It walks one step per command, one command after another, from the sequence start its extra
// keeps, by the server's clock alone, so every client sees it in the same place; at the end of a
// command with a direction it fires a shot. It kills or bounces the local player that touches it.
#pragma once

#include "world/RobotCommand.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class ItemInfo;
class RobotShotList;
class SurfaceAnim;
class Tile;
class World;

class CommandRobot {
public:
    // A corner of the 20 x 20 touch square as last tested.
    struct TouchCorner {
        int32_t corner = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    explicit CommandRobot(World* world) : m_world(world) {}
    virtual ~CommandRobot() = default;

    // Rebuilds the sequence from the tile's extra (with mirror commands that bring it back when
    // its steps do not sum to zero) and places the robot by the clock.
    void LoadCommands(Tile* tile);
    void SyncToClock();
    void BeginCommand(int32_t n, bool fromTile);
    void Update(RobotShotList& shots);
    void Fire(const RobotCommand& command, RobotShotList& shots);
    void Draw() const;
    bool IsShown() const;
    // False stops the other robots' touch tests for this step.
    bool TouchLocalPlayer(float* velocityX, float* velocityY, int32_t* pushDeadline);

    Tile* GetTile() const { return m_tile; }

    std::vector<RobotCommand> m_commands;
    int32_t m_cycleLength = 0;
    int32_t m_commandIndex = 0;
    // Wide: a command lasts what the item database says, anything the int holds.
    int64_t m_commandStart = 0;
    int64_t m_commandEnd = 0;
    int32_t m_lastMoveTime = 0;
    int32_t m_sequenceStart = 0;
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_target;
    uint8_t m_facingLeft = 0;
    TouchCorner m_touchCorners[4];
    uint32_t m_shotsHarmful = 0;

private:
    const ItemInfo* RobotItem() const;
    bool IsSwitchedOn() const;
    int32_t CommandDuration(int32_t index) const;

    Tile* m_tile = nullptr;
    World* m_world = nullptr;
};
