// One shot a command robot fired: where it flies, for how long, how it looks and whether it kills.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

class RobotShot {
public:
    RobotShot() = default;
    virtual ~RobotShot() = default;

    // Draws the frame of the world clock `now`.
    void Draw(int32_t now) const;

    SurfaceAnim* surface = nullptr;
    // Wide: the robot's record sums three values of the item database into it.
    int64_t firstFrame = 0;
    int32_t frameCount = 0;
    float rotation = 0.0f;
    CL_Vec2<float> muzzle;
    uint8_t flip = 0;
    uint32_t color = 0xffffffff;
    int32_t lifetime = 0;
    int32_t elapsed = 0;
    int32_t lastUpdate = 0;
    float speed = 0.0f;
    CL_Vec2<float> direction;
    CL_Vec2<float> position;
    int32_t harmful = 0;
};
