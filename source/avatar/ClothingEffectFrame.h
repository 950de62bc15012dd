// What the built-in clothing effects of one avatar share in one frame: the record and its owner, the
// world's particle manager, the effect ticks, and the values every case reads (the anchor, the local
// rectangle, the facing sign, the body draw offset, the scales and the movement tests). Built once
// per frame by the clothing pass; each case and item routine is a function of it.
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>
#include <vector>

class NetAvatar;
class ParticleManager;
class ParticleEmitter;

namespace clothing_fx {

struct Frame {
    Frame(AvatarRenderData& record, NetAvatar& avatar, ParticleManager& manager, EffectTicks frameTicks)
        : d(record), owner(avatar), particles(manager), ticks(frameTicks)
    {
    }

    AvatarRenderData& d;
    NetAvatar& owner;
    ParticleManager& particles;
    EffectTicks ticks;
    // The owner's nine clothing ids (hat first).
    const uint16_t* clothes = nullptr;
    // m_pos + m_renderOffset, the origin of most effects.
    CL_Vec2<float> P;
    // The anchor: m_pos, or the seat point when seated on a tile.
    CL_Vec2<float> A;
    // m_rect moved by A - m_pos, with its centre.
    float L = 0, T = 0, R = 0, B = 0, cx = 0, cy = 0;
    // Facing sign: -1 facing left, +1 facing right.
    float f = 1;
    CL_Vec2<float> D;
    CL_Vec2<float> s;
    CL_Vec2<float> b;
    bool suppressed = false;
    // m_wornObjectFlags, read as 0 while clothing specials are suppressed.
    uint32_t wornFlags = 0;
    bool bodyVisible = true;
    float graphicDetail = 0;
    // Set by a case that ends the pass for this frame.
    bool endPass = false;

    uint16_t Item(ClothingSlot slot) const { return clothes[slot]; }
    uint16_t OwnItem(ClothingSlot slot) const { return d.m_clothes[slot]; }
    ParticleEmitter& Emitter(ClothingSlot slot) const { return d.m_clothingParticles[slot]; }
    bool FacingLeft() const { return d.m_facingLeft != 0; }
    float Left() const { return d.m_facingLeft ? 1.0f : 0.0f; }
    bool WornFlag(uint32_t bit) const { return (wornFlags & (1u << bit)) != 0; }
    bool Moving() const;
    bool MovingSideways() const { return d.m_velocity.x != 0; }
    bool Airborne() const { return d.m_onGround == 0; }
    bool Seated() const { return d.m_isSeated != 0; }
    bool Sleeping() const { return d.m_animState == kAnimSleep; }
    bool Dying() const { return d.m_animState == kAnimDying; }
    bool Dancing() const { return d.IsDanceEmote(true, true); }
    float Speed() const { return d.m_velocity.Length(); }
    // Not suppressed, legs not extended and worn flag 0 clear.
    bool WalkChecks() const { return !suppressed && !d.m_legsExtended && !WornFlag(0); }
    // x + f D.x and y + D.y.
    float OffX(float x) const { return x + f * D.x; }
    float OffY(float y) const { return y + D.y; }
    // x drawn in the half of the rectangle behind the avatar.
    float RearHalfX() const;
    // x of the two feet of the walking effects: the first at 0.75 of the width facing left and 0.1
    // facing right, the second the other way round.
    float FootX(bool first) const { return L + (R - L) * ((first == FacingLeft()) ? 0.75f : 0.1f); }
    // The extended hand point at reach `e`, moved with the anchor.
    CL_Vec2<float> HandPoint(float e) const;
    // The base point of the owner's pet.
    CL_Vec2<float> PetPoint() const;
    // A random point of the local rectangle moved by the body draw offset (x drawn first).
    CL_Vec2<float> RandomBodyPoint() const;
    // The owner's net id, the owner value of spawns that name one.
    int32_t OwnerId() const { return d.m_ownerNetId; }

    void Spawn(int32_t id, float x, float y, float angle = 0, float v1 = 0, float v2 = 0, int32_t ownerId = 0);
    // A managed emitter of the world's manager, started for the avatar (its own effect, which stops
    // when it leaves); null when no slot could be taken.
    ParticleEmitter* Start(int32_t type, CL_Vec2<float> at, float param = 0, bool sound = false);
};

// An angle in degrees brought into [0, 360).
float ReduceDegrees(float degrees);
// True with chance 1/n (RandomInt(n) is 0).
bool Chance(int32_t n);

// Emitter vocabulary of the cases.
bool Runs(const ParticleEmitter& e, int32_t type);
// Inactive, or running another type than `type`.
bool IdleOrOther(const ParticleEmitter& e, int32_t type);
void StopIfRuns(ParticleEmitter& e, int32_t type);
void StopIfActiveAndRuns(ParticleEmitter& e, int32_t type);
void SetColor(ParticleEmitter& e, float r, float g, float b);
// The colour (byte 1, byte 2, byte 3 of `value`) / 255.
void SetColorFromValue(ParticleEmitter& e, uint32_t value);

// One step of the ordered runner: a built-in case or an item routine, its number, the tick it waits
// for (none: every frame) and what it does.
enum class StepKind : uint8_t { Case, Routine };
enum class TickGate : uint8_t { None, T300, T100, T2000, T50 };
struct Step {
    StepKind kind;
    int16_t number;
    TickGate gate;
    void (*run)(Frame&);
};

bool PassesGate(const Frame& frame, TickGate gate);

// The groups of steps, each in its own file, and all of them in the order the pass runs them.
std::span<const Step> CasesOneToFourteen();
std::span<const Step> RoutinesOneToTwenty();
std::span<const Step> CasesFifteenToTwentySeven();
std::span<const Step> RoutinesTwentyOneToTwentyThree();
std::span<const Step> CasesTwentyEightToSixtySix();
std::span<const Step> CasesSixtySevenToNinetySeven();
std::span<const Step> RoutineTwentyFour();
std::span<const Step> CasesNinetyEightToHundredEight();
const std::vector<Step>& GetClothingSteps();

}  // namespace clothing_fx
