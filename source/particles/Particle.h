// The legacy particle: a small fixed record whose whole behaviour is chosen by its effect id
// (1..394). The manager keeps 512 of them; ParticleV2 derives from it and reuses its first members.
// Every member starts at zero and the manager gives each new effect a fresh record, so an id without
// a set-up row of its own gets a defined (ended) life.
#pragma once

#include <cstdint>

class ParticleManager;
class SurfaceAnim;

class Particle {
public:
    Particle() = default;
    virtual ~Particle() = default;
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;

    // One frame of motion and ageing.
    virtual void Update(ParticleManager& manager);
    // Draws the particle with the manager's shared sheet.
    virtual void Render(ParticleManager& manager, SurfaceAnim* sheet);

    // Whether the frame step moves the particle by its velocity.
    bool HasSharedMotion() const;
    // Gives the record the starting state of effect id `type`.
    void Setup(ParticleManager& manager, int32_t type, float x, float y, float angle, float scale, float value,
               int32_t param);

    int32_t m_type = 0;  // effect id; 0 = the slot is free
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_angle = 0.0f;
    float m_scale = 0.0f;
    float m_alpha = 0.0f;
    float m_variant = 0.0f;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    int32_t m_frame = 0;
    int32_t m_param = 0;
    uint32_t m_startDelayMs = 0;
    uint32_t m_startTick = 0;
    // The avatar the particle follows, by net id, looked up on every use: the avatar may leave or
    // respawn while the particle lives.
    bool m_bHasOwner = false;
    int32_t m_ownerNetID = 0;
    float m_ownerStartX = 0.0f;
    float m_ownerStartY = 0.0f;
    float m_pivotX = 0.0f;
    float m_pivotY = 0.0f;
    // Last, beside what a ParticleV2 keeps after the record: the pool's searches read these two.
    float m_life = 0.0f;  // seconds left (a ParticleV2 counts its age up here)
    uint8_t m_priority = 100;
};
