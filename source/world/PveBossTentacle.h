// One of the PvE boss's fourteen tentacles: it swings between -45 and 45 degrees while the boss
// guards, now and then firing a shot that flies left, and folds down to -90 degrees while the boss
// is exposed.
#pragma once

#include "world/PveShot.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class PveBoss;
class SurfaceAnim;

class PveBossTentacle {
public:
    // A tentacle of group 1, 2 or 3 at `position`, firing with probability 1 / `shotChance` a frame.
    PveBossTentacle(PveBoss* boss, int32_t group, CL_Vec2<float> position, int32_t shotChance);
    virtual ~PveBossTentacle() = default;

    // Swings or folds by the frame factor `f` (frame milliseconds / 20), maybe fires, and draws.
    void UpdateAndDraw(float f);

    int32_t m_group = 1;
    int32_t m_rowOffset = 0;
    float m_angle = 0.0f;
    float m_swingSpeed = 1.0f;
    uint8_t m_swingingBack = 0;
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_scale{1.0f, 1.0f};
    uint8_t m_retracted = 0;
    PveBoss* m_boss = nullptr;
    PveShot m_shotTemplate;
    int32_t m_shotChance = 10000;

private:
    void Fire();
};
