// The state of one pet drawn beside an avatar: which pet item it shows, where it is, how it moves
// around its owner (its movement kind, PetMovement.cpp), the scripted actions a pet battle drives it
// through (PetActions.cpp), and the timers the pet drawer picks frames from. A plain value: the avatar
// holds one for the pet it wears, each battle pet holds one, and item visuals copy one to draw the
// pet again elsewhere.
//
// The pet keeps item ids only. The item database replaces all its records on every load, so the
// record and the sprite sheet are looked up by id each time they are needed, never kept by address.
//
// The owner is always an avatar's render state, read and never written. Coordinates are world pixels
// with y growing downwards, times seconds, angles degrees. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <string>

class AvatarRenderData;
class ItemInfo;
class SurfaceAnim;

// One recorded moment of the owner's path: where the pet should be, and how the owner moved then.
struct PetTrailPoint {
    float x = 0.0f;
    float y = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    uint8_t onGround = 0;
    uint8_t facing = 0;
};

// The follow speeds the avatar's punches give its pet: while the pet strikes itself, and while it
// turns toward the punch target.
inline constexpr float kPetPunchFollowSpeed = 0.25f;
inline constexpr float kPetTurnFollowSpeed = 0.1f;

// The movement kinds whose scripted moves and actions end higher up.
bool IsFlyingPetKind(uint8_t kind);
// An item that is worn as a pet: its visual effect is 6, 7 or 38, or it is the battle pet item 3552.
bool IsPetItem(const ItemInfo& item);
// An owner the pet does not show itself with: invisible or disguised.
bool IsPetOwnerHidden(const AvatarRenderData* owner);

class PetRenderData {
public:
    static constexpr int32_t kTrailLength = 20;
    // The movement runs at most 60 times a second.
    static constexpr float kTickSeconds = 1.0f / 60.0f;
    // The action type a scripted action leaves behind when it ends.
    static constexpr uint32_t kActionFinished = 11;

    PetRenderData() = default;
    PetRenderData(const PetRenderData&) = default;
    PetRenderData& operator=(const PetRenderData&) = default;
    virtual ~PetRenderData() = default;

    // Picks the pet among the owner's nine worn items (the lowest slot wins) and sets it up when it
    // changed; no pet item takes the pet off.
    void UpdateFromClothes(const uint16_t* clothes, AvatarRenderData* owner);
    // Sets the pet of a battle up for `itemId`; an id outside the item database changes nothing.
    void SetPetItem(uint32_t itemId, AvatarRenderData* owner);
    // One frame: timers, the trail, and at most one movement tick (or the running action's step).
    void Update(AvatarRenderData* owner, float dt);

    // The point the newest trail entry records: the owner's position, or with `useOffset` beside
    // the owner by the pet's item offset.
    CL_Vec2<float> GetFollowPoint(AvatarRenderData* owner, bool useOffset) const;
    // Fills the whole trail from one point and puts the pet there.
    void ResetTrail(CL_Vec2<float> point, uint8_t facing);
    // Shifts the trail by one entry; the newest entry, to be written.
    PetTrailPoint& AdvanceTrail();
    // Kind 33: the hand point while the pet sits in the owner's hand, else the follow point.
    CL_Vec2<float> HoldInHand(AvatarRenderData* owner, CL_Vec2<float> follow, CL_Vec2<float> hand);

    CL_Vec2<float> GetBasePos() const;
    // The sprite's anchor by movement kind and item.
    CL_Vec2<float> GetAnimatedPos() const;
    // The point on the owner's head where perching pets sit.
    static CL_Vec2<float> GetPerchPoint(const AvatarRenderData* owner);
    // Turns the pet and holds the facing for `hold` seconds, unless its kind (6, 18) ignores turns;
    // the movement kind either way.
    uint8_t SetFacing(uint8_t facing, float hold);
    void SetActionPoseTime(float seconds) { m_actionTimer = seconds; }
    // The share of its remaining way to a follow point that the pet's movement covers per second.
    void SetFollowSpeed(float factor) { m_followSpeed = factor; }
    // Copies the movement and action state into `target`, which keeps its item offset, hop, action
    // flag, tint, emitter effects, held flag, last follow point, frame offset and last move.
    void CopyStateTo(PetRenderData& target) const;

    // The pet's sprite sheet (32-pixel cells) from its item's record; null without a pet item, when
    // the record names no sheet, names one outside the game folder, or the file does not load.
    SurfaceAnim* GetSurface() const;
    // The record the pet was set up from; null when the database no longer has it.
    const ItemInfo* GetItemRecord() const;

    // Scripted moves and actions of battle pets (PetActions.cpp). The end point is adjusted in the
    // caller's variable as well.
    void StartMove(uint32_t type, float duration, CL_Vec2<float>& end);
    void StartAction(uint32_t type, float duration, CL_Vec2<float>& end, CL_Vec2<float> target, uint32_t startEffect,
                     std::string startSound, uint32_t endEffect, std::string endSound, uint32_t startEmitter,
                     uint32_t endEmitter);
    void UpdateAction(AvatarRenderData* owner, float dt);

    // Movement steps of the kinds (PetMovement.cpp), run by the movement tick.
    void MoveFollowTrail(AvatarRenderData* owner, float dt);
    void MoveFreeFlight(AvatarRenderData* owner, float dt);
    void MoveRollAlongTrail(AvatarRenderData* owner, float dt);
    void MoveHoverBehind(AvatarRenderData* owner, float dt);
    void MoveSitOnOwner(AvatarRenderData* owner, float dt, bool atHand);
    void MoveBuzzAround(AvatarRenderData* owner, float dt);
    void MovePerchOnHead(AvatarRenderData* owner, float dt);
    void MoveOrbit(AvatarRenderData* owner, float dt, float turnRate);
    void MoveKickBall(AvatarRenderData* owner, float dt);
    void MoveHopAlongTrail(AvatarRenderData* owner, float dt);
    void MoveHoverBeside(AvatarRenderData* owner, float dt);
    void MoveTrailWithDust(AvatarRenderData* owner, float dt);
    void MoveFlutterPerch(AvatarRenderData* owner, float dt);

    // Seconds left of the action (attack) pose the drawer shows.
    float m_actionTimer = 0.0f;
    // Seconds in which movement must not turn the pet; kind 18 keeps its ground level here.
    float m_turnTimer = 0.0f;
    CL_Vec2<float> m_pos;
    // Offset from the owner, from the pet item's render object.
    CL_Vec2<float> m_itemOffset;
    // Pixels a second; kind 6 keeps its offset inside the owner's rectangle here.
    CL_Vec2<float> m_velocity;
    CL_Vec2<float> m_hopTarget;
    float m_hopSpeed = 0.0f;
    // Vertical drawing offset of a hop or bounce (negative is up), and its rate.
    float m_yOffset = 0.0f;
    float m_bobVelocity = 0.0f;
    // Sub-state of the perching kinds (5, 10, 35, 37); 0 = not perched.
    int32_t m_subState = 0;
    uint8_t m_facingLeft = 0;
    // Set by action 10: the drawer shows the pet's punch.
    uint8_t m_showsPunch = 0;
    // The pet item; 0 = no pet (nothing moves or is drawn).
    uint16_t m_itemId = 0;
    // The movement kind: the low byte of the pet item's animation interval.
    uint8_t m_petType = 0;
    // The item whose record the pet was set up from (item 5480 can be hidden with its record kept).
    int32_t m_recordItemId = 0;
    int32_t m_trailCount = 0;
    float m_tickAccumulator = 1.0f;
    float m_animTime = 0.0f;
    float m_rotation = 0.0f;
    // Seconds the owner has stood still.
    float m_idleTime = 0.0f;
    // A countdown or time stamp whose meaning depends on the movement kind.
    float m_effectTimer = 0.0f;
    // Drawing size factor: a new pet grows from 0.01 to 1.
    float m_scale = 1.0f;
    // Colour the sprite is multiplied with; 0xFFFFFFFF draws the item's own colours.
    uint32_t m_color = 0xFFFFFFFF;
    // The scripted action: 0 none, 1..15 running or finished.
    uint32_t m_mode = 0;
    CL_Vec2<float> m_actionStart;
    CL_Vec2<float> m_actionEnd;
    CL_Vec2<float> m_actionTarget;
    uint32_t m_startEffect = 0;
    uint32_t m_endEffect = 0;
    uint32_t m_startEmitter = 0;
    uint32_t m_endEmitter = 0;
    std::string m_endSound;
    float m_actionTimeLeft = 0.0f;
    float m_actionDuration = 1.0f;
    // Entry 0 is the oldest, m_trailCount - 1 the newest.
    std::array<PetTrailPoint, kTrailLength> m_trail{};
    // Kind 33: the pet sits in the owner's hand.
    uint8_t m_altPose = 0;
    CL_Vec2<float> m_lastFollowPoint;
    // Added by the drawer to the frame it picks.
    uint8_t m_frameOffset = 0;
    // What the last Update moved the pet.
    CL_Vec2<float> m_lastMove;
    // Set by the punches that turn the pet toward their target. No movement kind follows a point by a
    // share of its way yet, so it moves no pet.
    float m_followSpeed = 7.6f;

private:
    // Item, kind, offset and the fresh-pet values shared by UpdateFromClothes and SetPetItem.
    void SetUpPet(int32_t itemId, int32_t recordItemId, AvatarRenderData* owner);
    void RunMovementTick(AvatarRenderData* owner, float dt, bool& recordsMove);
    void UpdateIdleTime(const AvatarRenderData* owner, float dt);
    void SpawnAppearEffect(const AvatarRenderData* owner) const;
    void FinishAction();

    // Shared pieces of the movement steps.
    void TurnWithVelocity();
    void SteerToward(CL_Vec2<float> target, float rate);
    void SteerTowardBeyond(CL_Vec2<float> target, float rate, float slack);
    void ApproachFinely(CL_Vec2<float> target, float dt, bool levelRotation);
    void Leash(CL_Vec2<float> target, float radius, float dt);
    void DriftWhileOwnerRests(const AvatarRenderData* owner, float dt);
    void BobAlong(float d, float dt);
};
