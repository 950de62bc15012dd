// Choosing and setting up the pet, the per-frame update with its trail of the owner's path, and the
// points the pet drawer asks for; see PetRenderData.h.
#include "avatar/PetRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t kBattlePetSlotItem = 3552;
constexpr int32_t kHideablePetItem = 5480;
constexpr uint32_t kHidePetFlag = 0x10;
constexpr int32_t kAppearEffect = 1;

// Still: not moving at all, and standing or asleep.
bool IsOwnerStill(const AvatarRenderData* owner)
{
    // The comparison with zero is exact, so the slightest drift counts as moving and resets the
    // pet's idle time.
    return owner->m_velocity.x == 0.0f && owner->m_velocity.y == 0.0f &&
           (owner->m_animState == 0 || owner->m_animState == 9);
}

float FacingSign(uint8_t facingLeft) { return facingLeft ? -1.0f : 1.0f; }

}  // namespace

// The list is separate from kPetSteps: kinds 11 and 31 run the same orbit, yet only 11 is in it.
bool IsFlyingPetKind(uint8_t kind)
{
    switch (kind) {
    case 1: case 3: case 4: case 5: case 9: case 10: case 11: case 23: case 30: case 32: case 34: case 35: case 37:
        return true;
    default:
        return false;
    }
}

bool IsPetOwnerHidden(const AvatarRenderData* owner) { return owner->IsInvisible() || owner->m_isDisguised != 0; }

bool IsPetItem(const ItemInfo& item)
{
    return item.visualEffect == 6 || item.visualEffect == 7 || item.visualEffect == 38 ||
           item.id == kBattlePetSlotItem;
}

void PetRenderData::SpawnAppearEffect(const AvatarRenderData* owner) const
{
    if (!owner || IsPetOwnerHidden(owner))
        return;
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(kAppearEffect, m_pos.x, m_pos.y - 16, 0, 1.0f, 0, 0);
}

// The first pet item among the nine slots wins, so clothes must hold at least nine entries. An
// unchanged pet returns early and keeps its position and trail.
void PetRenderData::UpdateFromClothes(const uint16_t* clothes, AvatarRenderData* owner)
{
    int32_t id = 0;
    const ItemInfo* record = nullptr;
    for (int32_t slot = 0; slot < 9 && !record; ++slot) {
        const ItemInfo* item = FindAvatarItem(clothes[slot]);
        if (item && IsPetItem(*item)) {
            id = clothes[slot];
            record = item;
        }
    }
    NetAvatar* netAvatar = owner ? owner->m_pNetAvatar : nullptr;
    // The worn item only stands for the battle pet, whose id comes from the net avatar. If that id
    // has no record, the branch below takes the pet away.
    if (record && id == kBattlePetSlotItem && netAvatar) {
        id = netAvatar->m_battlePetItem;
        record = FindAvatarItem(id);
    }
    if (!record) {
        if (m_itemId != 0) {
            m_recordItemId = 0;
            m_itemId = 0;
            SpawnAppearEffect(owner);
        }
        return;
    }
    // Saved before id may be zeroed: a hidden pet has m_itemId 0, which stops its movement in
    // Update, while its record can still be looked up.
    const int32_t recordItemId = id;
    if (id == kHideablePetItem && netAvatar && (netAvatar->m_flagMay2019 & kHidePetFlag))
        id = 0;
    if (static_cast<uint16_t>(id) == m_itemId)
        return;
    // An empty trail keeps GetFollowPoint from blending with the old pet's path and makes Update
    // refill it. SetUpPet has to come before GetFollowPoint, which needs the new item offset.
    m_trailCount = 0;
    SetUpPet(id, recordItemId, owner);
    m_pos = GetFollowPoint(owner, true);
    m_actionStart = m_actionEnd = m_pos;
    SpawnAppearEffect(owner);
}

void PetRenderData::SetPetItem(uint32_t itemId, AvatarRenderData* owner)
{
    const int32_t id = static_cast<int32_t>(itemId);
    if (!FindAvatarItem(id))
        return;
    SetUpPet(id, id, owner);
    if (owner)
        m_pos = owner->m_pos;
    m_actionStart = m_actionEnd = m_pos;
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(kAppearEffect, m_pos.x, m_pos.y - 16, 0, 1.0f, 0, 0);
}

void PetRenderData::SetUpPet(int32_t itemId, int32_t recordItemId, AvatarRenderData* owner)
{
    const ItemInfo* record = FindAvatarItem(recordItemId);
    m_itemId = static_cast<uint16_t>(itemId);
    m_recordItemId = recordItemId;
    // The kind is the low byte of animInterval: 0x0112 gives 0x12, kind 18. Without a record it is
    // 0, plain trail following.
    m_petType = record ? static_cast<uint8_t>(record->animInterval & 0xFF) : 0;
    m_turnTimer = 0;
    m_rotation = 0;
    m_yOffset = 0;
    m_bobVelocity = 0;
    // Update adds dt to it on each frame, so the pet grows to full size in about a second.
    m_scale = 0.01f;
    m_mode = 0;
    m_velocity = {};
    m_effectTimer = 0;
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(itemId);
    m_itemOffset = object ? object->GetPetOffset(owner) : CL_Vec2<float>{};
}

const ItemInfo* PetRenderData::GetItemRecord() const { return FindAvatarItem(m_recordItemId); }

SurfaceAnim* PetRenderData::GetSurface() const
{
    const ItemInfo* record = GetItemRecord();
    if (!record || record->extraFile.empty())
        return nullptr;
    if (!IsSafeRelativePath(record->extraFile)) {
        // The name comes from the server's item database: log it once, not every frame.
        static std::set<std::string> refusedPetSheetNames;
        // insert reports true only for a name not yet in the set.
        if (refusedPetSheetNames.insert(record->extraFile).second)
            LogMessage("Pet %d: sheet name outside the game folder refused", record->id);
        return nullptr;
    }
    return LoadAvatarSheet(record->extraFile, 32, 32, false);
}

void PetRenderData::Update(AvatarRenderData* owner, float dt)
{
    if (!owner)
        return;
    const CL_Vec2<float> before = m_pos;
    m_lastMove = {};
    // A running action takes over the whole update; the timers, the trail and the movement tick
    // below are skipped meanwhile.
    if (m_mode != 0) {
        UpdateAction(owner, dt);
        return;
    }
    if (m_scale < 1.0f)
        m_scale = std::min(1.0f, m_scale + dt);
    // Kind 18 keeps the ball's ground height in m_turnTimer, and counting it down would raise the
    // floor.
    if (m_turnTimer > 0 && m_petType != 18)
        m_turnTimer -= dt;
    if (m_actionTimer > 0)
        m_actionTimer -= dt;
    if (m_trailCount < kTrailLength)
        ResetTrail(owner->m_pos, owner->m_facingLeft);

    // One movement tick once 1/60 s has gathered, with this frame's time; time beyond is dropped.
    m_animTime += dt;
    // At 144 frames per second the third frame brings the sum to 0.0208 s and runs the tick with
    // its own 0.0069 s.
    if (m_tickAccumulator < kTickSeconds) {
        m_tickAccumulator += dt;
        if (m_tickAccumulator < kTickSeconds)
            return;
    }
    m_tickAccumulator = 0;

    // Called before GetFollowPoint on purpose: the shift leaves a copy of the previous point in
    // the last entry, and the follow point is blended with it before it is overwritten.
    PetTrailPoint& newest = AdvanceTrail();
    const CL_Vec2<float> follow = GetFollowPoint(owner, true);
    CL_Vec2<float> point = follow;
    if (m_petType == 33)
        point = HoldInHand(owner, follow, owner->GetHandPosition(false, 0));
    else if (m_petType == 5 && m_itemId == 7648 && m_idleTime > 10)
        m_animTime += 2 * dt;
    // Stored only now because HoldInHand needs the value of the previous tick.
    m_lastFollowPoint = follow;
    newest.x = point.x;
    newest.y = point.y;
    newest.velocityX = owner->m_velocity.x;
    newest.velocityY = owner->m_velocity.y;
    newest.facing = owner->m_facingLeft;
    // Runs before the movement so that the steps see this tick's idle time; HoldInHand above has
    // used the last one.
    UpdateIdleTime(owner, dt);
    newest.onGround = owner->m_onGround;

    bool recordsMove = true;
    // m_itemId 0 means no pet or a hidden one. The upper limit protects the table lookup in
    // RunMovementTick.
    if (m_itemId != 0 && m_petType <= 37)
        RunMovementTick(owner, dt, recordsMove);
    if (recordsMove)
        m_lastMove = m_pos - before;
}

void PetRenderData::UpdateIdleTime(const AvatarRenderData* owner, float dt)
{
    if (IsOwnerStill(owner))
        m_idleTime += dt;
    else
        m_idleTime = 0;
}

CL_Vec2<float> PetRenderData::GetFollowPoint(AvatarRenderData* owner, bool useOffset) const
{
    if (!owner)
        return m_pos;
    const CL_Vec2<float> ownerPos = owner->m_pos;
    if (!useOffset)
        return ownerPos;
    const float s = FacingSign(owner->m_facingLeft);
    const CL_Vec2<float> beside{ownerPos.x - 16 * s, ownerPos.y};
    if (m_itemOffset.Length() == 0.0f)
        return beside;
    CL_Vec2<float> p{ownerPos.x - (m_itemOffset.x + 16) * s, ownerPos.y - m_itemOffset.y * s};
    if (m_trailCount > 0) {
        const PetTrailPoint& last = m_trail[static_cast<size_t>(std::min(m_trailCount, kTrailLength) - 1)];
        // A jump of more than 20 px, as when the owner turns round, is halved: with the last point
        // at 100 and p at 140 the result is 120, and the next tick reaches 140.
        const CL_Vec2<float> lastPoint{last.x, last.y};
        if (p.Distance(lastPoint) > 20)
            p = (p + lastPoint) * 0.5f;
    }
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* below = map ? map->GetTileAtPixel({p.x, p.y + 16}) : nullptr;
    // With the owner on the ground, an offset point above a tile of another collision type falls
    // back to the plain spot beside the owner. If no map or tile is found, p stands.
    if (owner->m_onGround && below && below->m_collisionType != 1)
        return beside;
    return p;
}

// Fills the whole trail with one point and puts the pet on it, so the oldest entry is valid at
// once. facing must be 0 or 1, since it is turned into a sign of 1 or -1.
void PetRenderData::ResetTrail(CL_Vec2<float> point, uint8_t facing)
{
    const float s = 1.0f - 2.0f * facing;
    const CL_Vec2<float> at{point.x - (m_itemOffset.x + 16) * s, point.y - m_itemOffset.y * s};
    for (PetTrailPoint& entry : m_trail)
        entry = {at.x, at.y, 0, 0, 1, facing};
    m_trailCount = kTrailLength;
    m_pos = at;
}

PetTrailPoint& PetRenderData::AdvanceTrail()
{
    m_trailCount = std::clamp(m_trailCount + 1, 1, kTrailLength);
    // Drops the oldest entry by moving the others down one place. The caller must overwrite the
    // returned entry, which still holds the previous point.
    std::copy(m_trail.begin() + 1, m_trail.end(), m_trail.begin());
    return m_trail[static_cast<size_t>(m_trailCount - 1)];
}

// Returns the point for the newest trail entry. The pet goes to the hand once the owner has been
// still for over a second and the pet is within 15 px of the hand or 10 of the follow point. It
// leaves as soon as the owner moves or it is near neither.
CL_Vec2<float> PetRenderData::HoldInHand(AvatarRenderData* owner, CL_Vec2<float> follow, CL_Vec2<float> hand)
{
    const bool still = IsOwnerStill(owner);
    const bool near = m_pos.Distance(hand) < 15 || m_pos.Distance(follow) < 10;
    if (!m_altPose) {
        if (near && m_idleTime > 1 && still) {
            m_altPose = 1;
            return hand;
        }
        return follow;
    }
    if (near && still)
        return hand;
    m_altPose = 0;
    // Replaces the hand points still in the trail, which the pet would otherwise keep following
    // for a while.
    ResetTrail(m_lastFollowPoint, 0);
    return m_lastFollowPoint;
}

CL_Vec2<float> PetRenderData::GetBasePos() const
{
    const bool raised = m_recordItemId == 2484 && GetSurface() != nullptr;
    return {m_pos.x, m_pos.y - (raised ? 21.0f : 16.0f)};
}

// The first match wins, so a kind tested early overrides a later item rule. The terms in f mirror
// the offset: kind 9 gets 48 - 0 = 48 px facing right and 48 - 96 = -48 facing left.
CL_Vec2<float> PetRenderData::GetAnimatedPos() const
{
    const float x = m_pos.x;
    const float y = m_pos.y;
    const float f = m_facingLeft ? 1.0f : 0.0f;
    const int32_t item = m_itemId;
    if (m_petType == 9)
        return {x + 48 - 96 * f, y - 13};
    if (m_petType == 10 || item == 2224 || (item >= 4508 && item <= 4514))
        return {x + 8 - 16 * f, y - 24};
    if (item == 3596)
        return {x + 11 - 22 * f, y - 16};
    if (m_petType == 21)
        return {x + 4 - 8 * f, y - 10};
    if (item == 3800 || item == 3886)
        return {x + 8 - 16 * f, y - 5};
    // In this method only these pets take the hop or bounce height into account.
    if (item == 3680 || item == 4664 || m_petType == 29)
        return {x, y - 8 + m_yOffset};
    if (m_petType == 34)
        return {x + 2 - 4 * f, item == 7574 ? y - 8 : y - 10};
    if (item == 9062)
        return {x - 9 + 18 * f, y - 16};
    if (item == 10998)
        return {x, y - 6};
    return {x + 8 - 16 * f, y - 16};
}

CL_Vec2<float> PetRenderData::GetPerchPoint(const AvatarRenderData* owner)
{
    const float facing = owner->m_facingLeft ? 1.0f : 0.0f;
    const float sleepDrop = owner->m_animState == 9 ? 2.0f : 0.0f;
    return {owner->m_pos.x + 3 - 6 * facing, owner->m_rect.top + 37 + sleepDrop};
}

uint8_t PetRenderData::SetFacing(uint8_t facing, float hold)
{
    // Kind 6 picks its own facing with each new spot, and kind 18 would lose its ground height if
    // hold were written to m_turnTimer.
    if (m_petType != 6 && m_petType != 18) {
        m_turnTimer = hold;
        m_facingLeft = facing;
    }
    return m_petType;
}

// The timers and m_subState have meaning only together with m_petType, so they are copied with it.
// m_trailCount likewise goes with m_trail: a full count over unfilled entries would keep Update
// from resetting the trail.
void PetRenderData::CopyStateTo(PetRenderData& target) const
{
    target.m_actionTimer = m_actionTimer;
    target.m_turnTimer = m_turnTimer;
    target.m_pos = m_pos;
    target.m_velocity = m_velocity;
    target.m_yOffset = m_yOffset;
    target.m_bobVelocity = m_bobVelocity;
    target.m_subState = m_subState;
    target.m_facingLeft = m_facingLeft;
    target.m_itemId = m_itemId;
    target.m_petType = m_petType;
    target.m_recordItemId = m_recordItemId;
    target.m_trailCount = m_trailCount;
    target.m_tickAccumulator = m_tickAccumulator;
    target.m_animTime = m_animTime;
    target.m_rotation = m_rotation;
    target.m_idleTime = m_idleTime;
    target.m_effectTimer = m_effectTimer;
    target.m_mode = m_mode;
    target.m_actionStart = m_actionStart;
    target.m_actionEnd = m_actionEnd;
    target.m_actionTarget = m_actionTarget;
    target.m_startEffect = m_startEffect;
    target.m_endEffect = m_endEffect;
    target.m_endSound = m_endSound;
    target.m_actionTimeLeft = m_actionTimeLeft;
    target.m_actionDuration = m_actionDuration;
    target.m_scale = m_scale;
    target.m_trail = m_trail;
}
