// One step of a command robot's sequence: the direction it moves in and the command item that
// gives its distance, duration and shot.
#pragma once

#include <cstdint>

// Direction codes of robot commands.
inline constexpr int32_t kRobotNone = 0;
inline constexpr int32_t kRobotLeft = 1;
inline constexpr int32_t kRobotRight = 2;
inline constexpr int32_t kRobotUp = 3;
inline constexpr int32_t kRobotDown = 4;

struct RobotCommand {
    int32_t direction = kRobotNone;
    int32_t itemID = 0;
};

// The direction a command item's flag word names: 0x2 left, 0x4 right, 0x10 up, 0x8 down, tested
// in that order.
inline int32_t GetCommandDirection(uint32_t flags)
{
    if ((flags & 0x2) != 0)
        return kRobotLeft;
    if ((flags & 0x4) != 0)
        return kRobotRight;
    if ((flags & 0x10) != 0)
        return kRobotUp;
    if ((flags & 0x8) != 0)
        return kRobotDown;
    return kRobotNone;
}
