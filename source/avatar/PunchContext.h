// The working values of one punch (the avatar's box, the target, the row's origin, aim angle and
// reach, the effective effect id) and the rules the punch effects share: the hand point, aiming,
// the arm rules, the muzzle step, scatter, jitter, the burst at the target, legacy effects and
// emitters aimed at the target, and the punch sounds. Built by AvatarRenderData::HandlePunch and
// handed to the effect rows; lives for one call.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class AvatarRenderData;
class NetAvatar;
class ParticleEmitter;
class ParticleManager;
class Tile;

// Degrees to radians as the punch scatter and the flat shots take them (the muzzle step and the moves
// along an angle use kAvatarDegreesToRadians).
inline constexpr float kPunchScatterDegreesToRadians = 3.1415927f / 180.0f;

struct PunchContext {
    AvatarRenderData& d;
    NetAvatar& owner;
    Tile& tile;
    // The world's particle manager; null outside a world, where no effect starts.
    ParticleManager* particles;
    CL_Rect<float> rect;
    CL_Vec2<float> target;
    CL_Vec2<float> origin;
    float angle = 0.0f;
    float reach = 0.0f;
    uint32_t effect = 0;
    bool hatBlocked = false;

    bool FacingLeft() const;
    // -1 facing left, +1 facing right.
    float Sign() const { return FacingLeft() ? -1.0f : 1.0f; }
    // 1 facing left, 0 facing right.
    float Left() const { return FacingLeft() ? 1.0f : 0.0f; }
    float CentreX() const { return rect.left + (rect.right - rect.left) * 0.5f; }
    uint16_t Item(int32_t slot) const;
    bool Disguised() const;

    CL_Vec2<float> HandPoint() const;
    // The aim angle in degrees (-180..180) from `from` to the target, and the distance between them.
    float AimAngle(CL_Vec2<float> from) const;
    float Reach(CL_Vec2<float> from) const;
    // Origin := `from`, with its aim angle and reach.
    void AimFrom(CL_Vec2<float> from);
    void ArmRule();
    void FrontArmRule();
    // The front-arm rule, then MuzzleMove.
    void MuzzleStep(float along, float across);
    // The origin moves `along` the aim angle, then `across` it (to the right of the aim facing right,
    // to its left facing left).
    void MuzzleMove(float along, float across);
    // The target moves by a random amount in [-k, k] on each axis.
    void Jitter(float k);
    // The target moved that way, the stored one left alone.
    CL_Vec2<float> Jittered(float k) const;
    // m_pos, or the seat point when seated on a tile.
    CL_Vec2<float> SeatBase() const;
    // The owner's centre.
    CL_Vec2<float> OwnerCentre() const;
    // The cool-down of the continuous-fire effects: counts the frame off m_animTime (showing the
    // shooting face when `shootingFace`) and answers whether a shot may fire now.
    bool FireGate(bool shootingFace);
    // After a shot through the gate.
    void FiredThroughGate();
    // The continuous-fire effects end the punch once it has lasted a quarter second.
    void StopRule();
    // `count` legacy effects `effectId` spread round the aim from the origin.
    void Scatter(int32_t count, int32_t effectId);
    // Five legacy effects 53 round the target.
    void BurstAtTarget();

    void Legacy(int32_t effectId, CL_Vec2<float> at, float a, float b, int32_t param = 0);
    // Legacy `effectId` at the origin with the aim angle and reach.
    void LegacyAimed(int32_t effectId, int32_t param = 0) { Legacy(effectId, origin, angle, reach, param); }
    // An emitter started at `at` in direction `dir`, aimed at the target when `toTarget`; null when
    // none could start (or outside a world).
    ParticleEmitter* Emitter(int32_t type, CL_Vec2<float> at, float dir, bool toTarget);

    // The owner's custom punch sound when it has one, else `file` (nothing when that is empty).
    void Sound(const std::string& file);
    // `file` whatever the custom punch sound.
    void SoundAlways(const std::string& file);
    bool HasCustomSound() const;
    // The sound name of an item's record; empty when it has none.
    static std::string ItemSound(int32_t itemId);
};

// `p` moved `distance` pixels along `degrees` (pi taken as 3.14159).
CL_Vec2<float> MoveAlongAngle(CL_Vec2<float> p, float degrees, float distance);
// A float in [a, b] of the game's generator.
float PunchRandom(float a, float b);
