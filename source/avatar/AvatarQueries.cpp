// The questions that item render objects, the renderer and the animation code ask of an avatar's
// render state: its clothes and flags, its animation, its feet item, its hand and seat positions,
// how high its body is drawn, its colour matrix, whether it may act, and its movement tilt.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemSets.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarSeatTables.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "world/WorldTileMap.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// Answers questions about one avatar from its render state, on demand. Most clothing tests go
// through GetClothes(true) and so follow the owner's displayed clothes when there is an owner,
// while a few read the record's own m_clothes. Feet item rules combine fixed id predicates with
// the answers of the feet's render object. Four queries also write the record: GetBodyYOffset its
// shake timer, GetColorMatrix its colour fields, and ComputeTiltTarget the target that SmoothTilt
// then eases toward, so the target has to be computed first.
constexpr uint32_t kOwnerSpecialsSuppressed = 0x10000;
constexpr float kAvatarTileStep = static_cast<float>(kTileSize);

bool AvatarItemIsOneOf(int32_t id, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Step 12 of GetBodyYOffset: feet items that lower or raise the body by a fixed amount, some with a
// correction when pants 6294 are worn.
struct FeetLiftRow {
    std::span<const int32_t> feet;
    // Added to a y that grows downward, so a negative change draws the body higher.
    float change;
    // Added on top of the change: feet 11012 with pants 6294 give -4 + 3 = -1.
    float withPants6294;
};

constexpr int32_t kFeetLift8[] = {9360, 11310, 10066};
constexpr int32_t kFeetLift6[] = {10248};
constexpr int32_t kFeetLift4[] = {10720};
constexpr int32_t kFeetLift2[] = {11356};
constexpr int32_t kFeetLift7[] = {10990};
constexpr int32_t kFeetLift3[] = {10504};
constexpr int32_t kFeetLift1[] = {8018, 9034};
constexpr int32_t kFeetLift4Group[] = {6194, 6196, 7562, 7640, 7642, 7906, 6038, 6040, 8054, 9208};
constexpr int32_t kFeetLift11012[] = {11012};
constexpr int32_t kFeetLift5[] = {8314, 8356, 8368, 8608, 9470, 8812, 9426, 9056, 10236, 10890, 4998};

// Each id stands in one row, so row order has no effect; the search stops at its first match, so
// an id added to a second row would be ignored there.
constexpr FeetLiftRow kFeetLiftRows[] = {
    {kFeetLift8, -8, 0},      {kFeetLift6, -6, 0},       {kFeetLift4, -4, 0},          {kFeetLift2, -2, 0},
    {kFeetLift7, -7, 0},      {kFeetLift3, -3, 0},       {kFeetLift1, -1, 0},          {kFeetLift4Group, -4, 0},
    {kFeetLift11012, -4, 3},  {kFeetLift5, -5, 0},
};

}  // namespace

// The pointer is borrowed, not a copy. A record without an owner falls back to its own ids even
// when the displayed clothes are asked for.
const uint16_t* AvatarRenderData::GetClothes(bool displayed) const
{
    return displayed && m_pNetAvatar ? m_pNetAvatar->GetClothing(true) : m_clothes.data();
}

uint32_t AvatarRenderData::GetWornObjectFlags() const
{
    // The bit hides the flags without clearing m_wornObjectFlags, so they count again once the
    // owner's bit goes.
    return (m_ownerStateFlags & kOwnerSpecialsSuppressed) != 0 ? 0 : m_wornObjectFlags;
}

bool AvatarRenderData::HasOverrideStateFlag() const
{
    return (m_stateFlags2 & (0x40 | 0x400 | 0x800 | 0x40000)) != 0 || (m_stateFlags & 0x80000) != 0;
}

bool AvatarRenderData::IsHoldingItem6874Family() const
{
    const uint16_t hand = GetClothes(true)[kSlotHand];
    return hand >= 6874 && hand <= 6878;
}

bool AvatarRenderData::UsesHandItemPunch() const
{
    const uint16_t hand = GetClothes(true)[kSlotHand];
    // A punch effect id other than 0 takes precedence over the hand item. In the range only even
    // ids count: 10602 passes, 10601 does not.
    return m_punchEffectId == 0 &&
           (AvatarItemIsOneOf(hand, {7430, 10454, 10728}) || (hand >= 10600 && hand <= 10614 && hand % 2 == 0));
}

bool AvatarRenderData::IsFeet10618Mounted() const
{
    const uint16_t* clothes = GetClothes(true);
    // GetBodyYOffset spells out this same test for its pulse, so a change here belongs there too.
    return clothes[kSlotFeet] == 10618 && (m_stateFlags2 & 0x1000) != 0 && clothes[kSlotFace] != 4260 &&
           clothes[kSlotFace] != 4288;
}

bool AvatarRenderData::IsIdleCovered() const
{
    // A start tick of 0 means no idle time is being measured. The 64-bit difference is signed, so
    // a start later than now gives a negative time and fails. With a delay of 2000, idling since
    // tick 3000 counts as covered from tick 5000.
    return IsBackItemListB(m_clothes[kSlotBack]) && m_idleSinceTick != 0 &&
           static_cast<int64_t>(GetAvatarHost().GetNowTick()) - m_idleSinceTick >= m_idleCoverDelay;
}

CL_Vec2<float> AvatarRenderData::SumRenderObjectOffsets() const
{
    CL_Vec2<float> sum;
    for (AvatarRenderObject* object : m_renderObjects)
        sum += object->GetOffset();
    return sum;
}

bool AvatarRenderData::IsDanceEmote(bool includeDab, bool includeDance2) const
{
    return m_animState == kAnimDance || (includeDab && m_animState == kAnimDab) ||
           (includeDance2 && m_animState == kAnimDance2);
}

bool AvatarRenderData::IsSleepSpotUnder() const { return IsBedItem(static_cast<int32_t>(m_anchorTileItem)); }

// A missing item record counts as not being kind 8.
bool AvatarRenderData::IsNotDrawKind8(const ItemInfo* item) { return !item || item->visualEffect != 8; }

// Holds whenever IsSeatedOnFeetItem does, and also for ridden footwear. The render object may be
// null, in which case the id lists and m_legsExtended decide alone.
bool AvatarRenderData::IsRidingFeetItem() const
{
    const int32_t feet = GetClothes(true)[kSlotFeet];
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(feet);
    if (IsRiddenFootwear(feet) ||
        (object && (object->ActsAsRiddenFootwear() || object->ActsAsLegExtendingItem() ||
                    object->ActsAsLegExtendingFootwear())) ||
        IsLegExtendingItem(feet))
        return true;
    return IsLegExtendingFootwear(feet) || m_legsExtended;
}

bool AvatarRenderData::IsSeatedOnFeetItem() const
{
    const int32_t feet = GetClothes(true)[kSlotFeet];
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(feet);
    if (IsLegExtendingItem(feet) ||
        (object && (object->ActsAsLegExtendingItem() || object->ActsAsLegExtendingFootwear())))
        return true;
    return IsLegExtendingFootwear(feet) || m_legsExtended;
}

bool AvatarRenderData::IsBodyHiddenByFeetItem(bool duringTransformation) const
{
    const uint16_t* clothes = GetClothes(true);
    if (!IsRenderListItemE(clothes[kSlotFeet]))
        return false;
    // With duringTransformation set, the body is hidden only while form A is active; without it,
    // that form is not looked at. Being seated, either listed face or shirt 10048 keeps the body
    // visible.
    return (m_ownerStateFlags & kOwnerSpecialsSuppressed) == 0 && !m_isSeated &&
           !(duringTransformation && !m_transformAActive) && clothes[kSlotFace] != 4260 &&
           clothes[kSlotFace] != 4288 && clothes[kSlotShirt] != 10048;
}

CL_Vec2<float> AvatarRenderData::GetHandPosition(bool extended, float reach) const
{
    if (!extended)
        return m_armPivot;
    // The arm is two segments, 6 pixels to the elbow and reach + 4 beyond it at a right angle. At
    // arm angle 0 and reach 10 the hand is at the pivot plus (14, 6) facing right and plus (-14,
    // 6) facing left. m_facingLeft is multiplied as a number here, so it has to be exactly 0 or 1.
    const float a = WrapDegrees(GetFacingSign() * m_frontArmAngle + 90);
    const CL_Vec2<float> elbow =
        m_armPivot + CL_Vec2<float>(std::cos(a * kAvatarDegreesToRadians), std::sin(a * kAvatarDegreesToRadians)) * 6.0f;
    const float a2 = WrapDegrees(a + 180.0f * m_facingLeft - 90) * kAvatarDegreesToRadians;
    return elbow + CL_Vec2<float>(std::cos(a2), std::sin(a2)) * (reach + 4);
}

Tile* AvatarRenderData::GetTileAtCenter() const
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    return map ? map->GetTileAtPixel(m_rect.GetCenter()) : nullptr;
}

Tile* AvatarRenderData::GetTileBelowCenter() const
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    return map ? map->GetTileAtPixel(m_rect.GetCenter() + CL_Vec2<float>(0, kAvatarTileStep)) : nullptr;
}

CL_Vec2<float> AvatarRenderData::GetSeatPosition() const
{
    const Tile* tile = GetTileAtCenter();
    if (!tile)
        return {};
    return ComputeSeatPosition(tile->m_rect, (tile->m_flags & TILEFLAG_FLIPPED) != 0, tile->GetVisibleForeground());
}

CL_Vec2<float> AvatarRenderData::OffsetAlongFacing(CL_Vec2<float> p) const
{
    // Moves the point to the side the avatar faces away from: x 100 becomes 134 facing left and 66
    // facing right.
    return {m_facingLeft ? p.x + 34 : p.x - 34, p.y};
}

CL_Vec2<float> AvatarRenderData::SmoothFollowPoint(CL_Vec2<float> target) const
{
    // m_followerRate serves twice: as the distance in pixels below which the target is taken at
    // once, and as the share of the gap closed per second. At 7.6 and a 16 ms frame, a gap of 100
    // shrinks by about 12.2 pixels. The result is only returned; the follower moves when the
    // caller stores it.
    const CL_Vec2<float> d = target - m_followerPos;
    if (d.Length() < m_followerRate)
        return target;
    return m_followerPos + d * (static_cast<float>(GetAvatarHost().GetDeltaTickMs()) / 1000.0f * m_followerRate);
}

CL_Vec2<float> AvatarRenderData::GetFrontArmPoint(CL_Vec2<float> scale, float along, float across) const
{
    return ComputeRotatedArmOffset(m_pos, m_renderOffset, m_facingLeft, m_frontArmAngle, scale, true, along, across,
                                   -7, -12);
}

// Adds up one offset from independent steps; a negative result draws the body higher. The order
// matters, because the suppression bit returns early and one later step sets the sum back to 0.
float AvatarRenderData::GetBodyYOffset(bool animated)
{
    AvatarHost& host = GetAvatarHost();
    const uint16_t* clothes = GetClothes(true);
    const int32_t feet = clothes[kSlotFeet];
    const int32_t hand = clothes[kSlotHand];
    const int32_t pants = clothes[kSlotPants];
    const int32_t back = clothes[kSlotBack];
    AvatarRenderObject* feetObject = host.GetRenderObject(feet);
    const float pulse = SinPulse(1000, host.GetSystemTick());
    const uint32_t now = host.GetNowTick();

    // These poses take no offset at all, whatever is worn.
    if (m_isSeated || (m_stateFlags2 & 0x40000) != 0 || (m_animState == kAnimSleep && IsSleepSpotUnder()))
        return 0;
    float c = 0;
    if (hand == 1876 || feet == 3074 || feet == 9252)
        c = animated ? 2 * pulse - 5 : -5;
    // The lift is 2, or 1 in every fifth 100 ms slot of an animated walk: tick 450 gives slot 4
    // and a lift of 1, tick 500 gives 2 again.
    if (back == 11288 && pants != 6294 &&
        !(IsFootwearOffsetGroupA(feet) || IsFootwearOffsetGroupB(feet) || IsFootwearOffsetGroupC(feet) ||
          IsFootwearOffsetGroupD(feet) || IsFootwearOffsetGroupF(feet)))
        c -= animated && m_animState == kAnimWalk && (now / 100) % 5 == 4 ? 1 : 2;
    // Under the suppression bit only the two steps above count.
    if ((m_ownerStateFlags & kOwnerSpecialsSuppressed) != 0)
        return c;

    if (hand == 11006)
        c -= 5;
    if ((GetWornObjectFlags() & 0x4) != 0 && animated)
        c += 2 * pulse - 5;
    if (feet == 10408)
        c += 1;
    if (pants == 4946 || feet == 6372 || clothes[kSlotChest] == 6064 || clothes[kSlotHat] == 10016 ||
        clothes[kSlotHat] == 8496)
        c -= animated ? 5 - 2 * pulse : 5;
    // With extended legs and pants 6294 this step gives -4 + 3 - 8 = -9. The extending-legs step
    // further down exempts these feet from its own 3 pixels.
    if (feet == 10688) {
        if (m_legsExtended)
            c -= 4;
        if (pants == 6294)
            c += 3;
        c -= 8;
    }
    const bool tallFeetStanding = (m_stateFlags2 & 0x400) == 0 && !m_legsExtended;
    // With pants 6294 and hand 6028 together this comes to -27 + 3 - 27 = -51.
    if (feet == 11140 && tallFeetStanding) {
        c -= 27;
        if (pants == 6294)
            c += 3;
        if (hand == 6028)
            c -= 27;
    }
    if ((feet == 11306 || feet == 11308) && tallFeetStanding) {
        c -= 14;
        if (hand == 6028)
            c -= 14;
    }
    if (feet == 10618 && (m_stateFlags2 & 0x1000) != 0 && clothes[kSlotFace] != 4260 && clothes[kSlotFace] != 4288)
        c += 2 * pulse - 5;
    if (feet == 11168)
        c += 2 * pulse - 5;
    if (feet == 10666)
        c += pulse - 5;
    for (const FeetLiftRow& row : kFeetLiftRows) {
        if (std::find(row.feet.begin(), row.feet.end(), feet) == row.feet.end())
            continue;
        if (pants == 6294)
            c += row.withPants6294;
        c += row.change;
        break;
    }
    // Comes on top of the table row: feet 10248 go from -6 to -7 in this render mode.
    if (host.IsRenderModeActive(5) && AvatarItemIsOneOf(feet, {10248, 10720, 11356, 10990}))
        c -= 1;
    // The jitter needs an owner standing exactly still and touches only the call that finds the
    // timer expired. It then waits 100 ms, so a second call in the same frame returns the offset
    // without it.
    if (m_pNetAvatar && m_velocity == CL_Vec2<float>() &&
        (AvatarItemIsOneOf(feet, {10248, 10504, 10720}) || (feetObject && feetObject->ShakesWhenIdle())) &&
        static_cast<float>(now) > m_idleShakeNextTick) {
        c += RandomRangeFloat(-1, 1);
        m_idleShakeNextTick = static_cast<float>(now) + 100;
    }
    if (feet == 7756 || feet == 8494)
        c += 3;

    // This combination of back item, form bit and feet skips the whole extending-legs step,
    // including its corrections for feet 10878.
    const bool ridesCarrier = back == 10426 && (m_stateFlags2 & 0x800) != 0 && (feet == 10492 || feet == 10878);
    const bool onExtendingLegs =
        IsLegExtendingFootwear(feet) || IsFootwearOffsetGroupB(feet) || IsFootwearOffsetGroupD(feet) ||
        (feetObject && (feetObject->ActsAsFootwearGroupD() || feetObject->ActsAsFootwearGroupB() ||
                        feetObject->ActsAsLegExtendingFootwear())) ||
        feet == 6996 || feet == 2216 || AvatarItemIsOneOf(feet, {8898, 8900, 8902, 8904}) || m_legsExtended;
    if (!ridesCarrier && onExtendingLegs) {
        if (feet != 3230 && feet != 10688)
            c -= 3;
        if (animated && !AvatarItemIsOneOf(feet, {4990, 8494, 9648, 10404, 10668, 10878}))
            c -= pulse;
        if (feet == 1740 || feet == 9648 || m_legsExtended)
            c -= 1;
        if (feet == 10878)
            c += 1;
        // Drops everything added so far for a record without an owner. Of the steps after it only
        // back item 8586 can still apply, so the result is 0 or -4.
        if (m_clothes[kSlotFeet] == 10390 && !m_pNetAvatar)
            c = 0;
        if (feet == 10404)
            c -= 8;
        if (feet == 10668)
            c -= 7;
    }
    if (feet == 7908 && pants != 3464)
        c -= hand == 6028 ? 18 : 9;
    if (back == 8586)
        c -= 4;
    return m_pNetAvatar && !m_launcherPunchActive && hand == 11326 ? c - 10 : c;
}

Matrix4 AvatarRenderData::GetColorMatrix()
{
    Matrix4 matrix;
    matrix.SetIdentity();
    // Tested before the owner check, so the pants also colour records without an owner. The three
    // colour fields keep these values after the call.
    if (GetClothes(true)[kSlotPants] == 10914) {
        m_colorScale = {10, 10, 10};
        m_colorSaturation = 0;
        m_colorOffset = 1.5f;
        matrix.m[12] = matrix.m[13] = matrix.m[14] = 1;
        matrix.m[15] = 0;
        return matrix;
    }
    // Without an owner the stored colour fields are ignored and the picture is drawn unchanged.
    if (!m_pNetAvatar)
        return matrix;
    return BuildColorMatrix(m_colorScale, m_colorSaturation, m_colorOffset);
}

bool AvatarRenderData::IsActionAllowed() const
{
    // A punch or placing already under way stays allowed even with face 4260, which blocks the
    // other states apart from hurt and dying, where nothing is allowed.
    switch (m_animState) {
    case kAnimHurt:
    case kAnimDying:
        return false;
    case kAnimPunch:
    case kAnimPlace:
        return true;
    default:
        return m_clothes[kSlotFace] != 4260;
    }
}

CL_Vec2<float> AvatarRenderData::GetSeatOffset(int32_t seatItem) const
{
    // An item without a row gives no offset; the two x values are separate entries, not mirrored
    // from one another.
    const SeatOffsetRow* row = FindSeatOffsetRow(kSeatOffsets, seatItem);
    if (!row)
        return {};
    return {m_facingLeft ? row->xFacingLeft : row->xFacingRight, row->y};
}

float AvatarRenderData::ComputeTiltTarget()
{
    // The angle is measured from straight up. Standing still has no direction, so the target
    // becomes 0 and the tilt settles back to level.
    const float a = m_velocity.Length() > 0 ? CL_Vec2<float>(0, -1).AngleTo(m_velocity).ToDegrees() : 0.0f;
    m_tiltTarget = a;
    // Turns the angle round for the left-facing picture: 170 becomes -10, which the clamp below
    // leaves alone.
    if (m_facingLeft && a != 0 && m_velocity.x != 0)
        m_tiltTarget = a - 180;
    if (!m_facingLeft && a != 0 && m_velocity.x == 0 && m_velocity.y > 0)
        m_tiltTarget = -a;
    m_tiltTarget = std::clamp(m_tiltTarget, -45.0f, 45.0f);
    return m_tiltTarget;
}

float AvatarRenderData::SmoothTilt()
{
    // Moves a tenth of the remaining way per call, not per unit of time: toward 45 from 0 it gives
    // 4.5, then 8.55. Calling it twice a frame would double the speed.
    m_tilt = Lerp(m_tilt, m_tiltTarget, 0.1f);
    return m_tilt;
}

// Unlike SumRenderObjectOffsets, it passes the given avatar to each object, so an object can
// answer for that one.
CL_Vec2<float> AvatarRenderData::SumObjectOffsets(AvatarRenderData* forAvatar) const
{
    CL_Vec2<float> sum;
    for (AvatarRenderObject* object : m_renderObjects)
        sum += object->GetOffset(forAvatar);
    return sum;
}
