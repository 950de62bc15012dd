// Bringing an avatar's render state up to date with its owner: the attach at set-up, the per-frame
// copy of the owner's state, the body offset and the facing the record hands back to the owner.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "items/ItemPredicates.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kStretchTileBackground = 1872;
constexpr int32_t kSeatKeepingFacing = 8966;
// A seat of this item in this tile state faces away from the way its tile is drawn.
constexpr int32_t kSeatFacingAway = 10254;
constexpr uint16_t kSeatFacingAwayState = 2;
// The eye colours an owner's 0 stands for.
constexpr uint32_t kDefaultEyeColor = 0xFFFFFFFF;
constexpr uint32_t kDefaultEyeLensColor = 0x000000FF;
// A set bit switches the extras off: UpdateBodyOffset treats them as on while this bit is clear.
constexpr uint32_t kOwnerSpecialsOff = 0x10000;
// The owner's speeds beyond this are not copied: an extreme value from a packet would throw the
// effects that follow the movement far off.
constexpr float kMaxCopiedSpeed = 8000.0f;

bool IsShowerTileItem(uint32_t item) { return item == 230 || item == 6158; }

}  // namespace

void AvatarRenderData::AttachToNetAvatar(NetAvatar& owner)
{
    // The reset has to precede the copy, so that the owner's values land on a fresh record.
    Reset();
    SyncFromOwner(owner);
    SetClothes(owner);
}

// The scale is picked first, from the m_stateFlags the previous call left; the copy follows, and
// the tile is then looked up again for the seat, sleep and shower steps.
void AvatarRenderData::SyncFromOwner(NetAvatar& owner)
{
    const Tile* under = GetTileAtCenter();
    // A dying avatar keeps the scale it had.
    if (m_animState != kAnimDying) {
        const uint16_t hand = owner.GetClothing(true)[kSlotHand];
        CL_Vec2<float> tileScale;
        // The first match wins, so a tile scale beats the state flags and those beat the hand
        // item. On the stretching background, column 3 gives 0.75 by 1.5 and column 4 gives 1.5 by
        // 0.75.
        if (GetPlayerTileScale(under, owner.m_userID, tileScale))
            m_bodyScale = tileScale;
        else if (under && under->m_background == kStretchTileBackground)
            m_bodyScale = under->m_x % 2 != 0 ? CL_Vec2<float>(0.75f, 1.5f) : CL_Vec2<float>(1.5f, 0.75f);
        else if ((m_stateFlags & 0x20000000) != 0)
            m_bodyScale = {1.5f, 0.75f};
        else if ((m_stateFlags & 0x400) != 0)
            m_bodyScale = {0.5f, 0.5f};
        else if ((m_stateFlags & 0x2000) != 0)
            m_bodyScale = {1.25f, 1.25f};
        else
            m_bodyScale = hand == 8498 ? CL_Vec2<float>(1.25f, 1.0f) : CL_Vec2<float>(1.0f, 1.0f);
    }

    m_hairColor = owner.m_hairColor;
    m_eyeColor = owner.m_eyeColor != 0 ? owner.m_eyeColor : kDefaultEyeColor;
    m_eyeLensColor = owner.m_eyeLensColor != 0 ? owner.m_eyeLensColor : kDefaultEyeLensColor;
    m_battleTeam = owner.m_battleTeam;
    SetSkinType(owner.m_avatarData.GetRoleSkin());
    m_faceExpression = static_cast<int32_t>(owner.m_faceExpression);
    m_ownerNetId = owner.m_netID;
    m_pNetAvatar = &owner;
    m_rect = owner.GetRect();
    // Stored as 0 or 1 because PlaceArmPivot multiplies by it, so it must be set before that call.
    m_facingLeft = owner.m_bFacingLeft ? 1 : 0;
    m_punchEffectId = static_cast<uint32_t>(owner.m_punchEffect);
    m_pos = {m_rect.GetCenter().x, m_rect.bottom};
    PlaceArmPivot(m_pos);
    m_velocity = {std::clamp(owner.m_speedX, -kMaxCopiedSpeed, kMaxCopiedSpeed),
                  std::clamp(owner.m_speedY, -kMaxCopiedSpeed, kMaxCopiedSpeed)};
    // The names shift by one here: a test on m_stateFlags in this record reads the owner's
    // m_stateFlags2.
    m_ownerStateFlags = owner.m_stateFlags;
    m_stateFlags = owner.m_stateFlags2;
    m_stateFlags2 = owner.m_stateFlags3;
    m_itemJumpUsed = owner.m_bItemJump ? 1 : 0;
    m_itemGlideUsed = owner.m_bGlideJump ? 1 : 0;
    m_hurtFlag = owner.m_bHurtFlag ? 1 : 0;
    m_ownerMoveFlag = owner.m_bMoveFlag ? 1 : 0;
    m_slowFallUsed = owner.m_bSlowFall ? 1 : 0;
    m_onGround = owner.IsOnGround() ? 1 : 0;
    m_inWater = owner.m_bInWater ? 1 : 0;

    Tile* tile = GetTileAtCenter();
    // Without a tile the seat, sleep and shower steps are skipped, and so is
    // UpdateStateRenderObjects.
    if (!tile) {
        m_anchorTileItem = 0;
        return;
    }
    m_anchorTileItem = tile->GetVisibleForeground();
    const bool tileFacesLeft = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
    // The turn is forced because TurnTowardTarget ignores unforced ones during sleep.
    if (IsSleepingOnListedItem())
        TurnTowardTarget(tileFacesLeft, true);
    // The seat lasts only while the tile's foreground is still a seat item.
    if (m_isSeated) {
        if (!IsSeatItem(static_cast<int32_t>(m_anchorTileItem))) {
            m_isSeated = 0;
            UpdateBodyOffset();
        } else {
            if (m_anchorTileItem != kSeatKeepingFacing)
                TurnTowardTarget(tileFacesLeft, true);
            // This overrides the turn just made: on a flipped tile the avatar first turns left,
            // then ends up facing right.
            if (m_anchorTileItem == kSeatFacingAway && tile->m_tileStateValue == kSeatFacingAwayState)
                TurnTowardTarget(!tileFacesLeft, true);
            // This comes after the turns, since each of them puts the pivot back at m_pos and the
            // seat position depends on the final facing.
            PlaceArmPivot(ComputeSeatPosition(tile->m_rect, m_facingLeft, static_cast<int32_t>(m_anchorTileItem)));
        }
    }
    // The signed difference goes negative once the tick passes the timer: timer 1000 at tick 1500
    // gives -500, so the shower has stopped.
    const bool showerRuns = static_cast<int32_t>(tile->m_timer - GetAvatarHost().GetNowTick()) > 0;
    // The state check keeps a running shower animation from restarting at step 0 on each sync.
    if (IsShowerTileItem(m_anchorTileItem) && showerRuns && m_animState != kAnimShower) {
        m_animState = kAnimShower;
        m_animStep = 0;
        m_animSubStep = 0;
        m_backLegTarget = 1;
        m_frontLegTarget = 1;
        m_animTime = 0;
    }
    UpdateStateRenderObjects();
}

void AvatarRenderData::PlaceArmPivot(CL_Vec2<float> at)
{
    // With x at 100 and no render offset, the pivot is at 93 facing right and 107 facing left.
    m_armPivot = {at.x - 7 + 14 * m_facingLeft + m_renderOffset.x, at.y - 12 + m_renderOffset.y};
}

void AvatarRenderData::UpdateBodyOffset()
{
    const bool specialsOn = (m_ownerStateFlags & kOwnerSpecialsOff) == 0;
    const uint16_t* clothes = GetClothes(true);
    // The shirt outranks the feet item, and the owner's bit can turn off only these first two
    // offsets.
    if (clothes[kSlotShirt] == 1780 && specialsOn)
        m_bodyOffset = {11, -26};
    else if (clothes[kSlotFeet] == 7384 && (m_stateFlags & 0x80000) != 0 && specialsOn)
        m_bodyOffset = {0, -15};
    else if (IsBodyHiddenByFeetItem(false))
        m_bodyOffset = {0, -3};
    else
        m_bodyOffset = {};
}

void AvatarRenderData::TurnTowardTarget(bool faceLeft, bool force)
{
    // Sleeping and seated avatars turn only when forced.
    if (!force && (m_animState == kAnimSleep || m_isSeated))
        return;
    m_facingLeft = faceLeft;
    PlaceArmPivot(m_pos);
    // The owner keeps the facing, or its next frame would turn the avatar back.
    if (m_pNetAvatar)
        m_pNetAvatar->m_bFacingLeft = faceLeft;
}

void AvatarRenderData::SetPlasmaGlobeStyle(int32_t style)
{
    // Both style values change together, and the flag is raised even for style 0.
    m_plasmaGlobeStyle = style;
    m_plasmaGlobeStyleCurrent = style;
    m_plasmaGlobeStyleSet = 1;
}
