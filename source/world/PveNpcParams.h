// The settings of one behaviour block of a player-against-monster NPC: speeds, damage, shots,
// patrol route. A spawner tile's NPC record holds three (calm, aggressive in mode 2, aggressive),
// and every item record carries three defaults that a new spawner tile copies.
#pragma once

#include <cstdint>
#include <vector>

class FieldMover;

// A patrol waypoint: a tile column and row.
struct PveWaypoint {
    uint32_t x = 0;
    uint32_t y = 0;

    friend bool operator==(const PveWaypoint&, const PveWaypoint&) = default;
};

struct PveNpcParams {
    uint32_t m_vulnerable = 1;
    float m_maxSpeed = 0.0f;
    float m_damage = 0.0f;
    float m_shotTileDamage = 0.0f;
    uint32_t m_chaseMode = 0;
    bool m_verticalPatrol = false;
    bool m_gravity = false;
    uint32_t m_noRangedAttack = 0;
    float m_accelTime = 0.0f;
    uint32_t m_shotLifetime = 0;
    bool m_shotHitsTiles = false;
    float m_shotSpeed = 0.0f;
    uint32_t m_shotAim = 0;
    int32_t m_shotFrame = 3;
    float m_aimAngle = 0.0f;
    bool m_shootsWhenCalm = false;
    uint32_t m_attackInterval = 0;
    uint32_t m_knockbackForce = 0;
    uint32_t m_value18 = 0;
    uint32_t m_knockbackResist = 0;
    bool m_solid = false;
    uint32_t m_value21 = 0;
    float m_value22 = 0.0f;
    float m_aimSpin = 0.0f;
    uint32_t m_value24 = 0;
    std::vector<PveWaypoint> m_waypoints;
    int32_t m_waypointIndex = 0;
    bool m_walksOffEdges = false;

    // The stored block: 25 four-byte fields (booleans as u32, true when not 0) and the waypoint list
    // (u32 count, then u32 x and u32 y per waypoint). A read replaces the waypoints; a count that
    // the bytes left cannot hold refuses the record.
    void Serialize(FieldMover& f);

    friend bool operator==(const PveNpcParams&, const PveNpcParams&) = default;
};
