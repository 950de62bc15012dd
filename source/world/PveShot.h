// A shot of a PvE NPC or of the boss's tentacles: it flies in a straight line until its end time,
// throws the local player back when it hits, and stops at blocking tiles (punching them) when it
// is told to.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class PveNpcManager;

class PveShot {
public:
    PveShot() = default;
    virtual ~PveShot() = default;

    // Ends at now + lifetime, flies from `start` toward `aimPoint` and starts 24 pixels along.
    void Aim(CL_Vec2<float> start, CL_Vec2<float> aimPoint);
    // One frame of flight and its hits.
    void Move();
    void Draw() const;
    bool IsAlive(uint32_t now) const { return static_cast<int32_t>(m_end - now) > 0; }

    int32_t m_aimMode = 0;
    int32_t m_lifetime = 0;
    uint8_t m_hitsTiles = 0;
    float m_speed = 0.0f;
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_dir;
    uint32_t m_lastMove = 0;
    uint32_t m_end = 0;
    float m_knockbackForce = 0.0f;
    float m_damage = 0.0f;
    float m_tileDamage = 0.0f;
    int32_t m_frameColumn = 0;
    PveNpcManager* m_manager = nullptr;
};
