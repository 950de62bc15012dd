/*
 * Draws hand weapons that tremble during a punch, together with the arms that hold them. The
 * shared base supplies the shake, the glow test, the back hand and the front arm, while each
 * subclass draws its own weapon in RenderHandItem and then calls DrawFrontArm. ShakeAndBob feeds
 * the weapon, its glow and the arms, so they move as one. The frame is worked out again from the
 * avatar being drawn, because m_frame belongs to the object and not to a wearer.
 */
#include "itemrender/HShakingWeaponRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"

#include "engine/core/Alignment.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint32_t kShakePeriodMs = 200;
// A block of this item type is held in the back hand.
constexpr int32_t kShakingHeldBlockType = 11;
constexpr CL_Vec2<float> kShakingPivot{0.0f, 1.0f};

// The arms hang at rest while both angles lie strictly inside these ranges.
constexpr float kRestBackArmMin = -40.0f;
constexpr float kRestBackArmMax = -20.0f;
constexpr float kRestFrontArmMin = -5.0f;
constexpr float kRestFrontArmMax = 15.0f;
// The first list counts a punch as a possible rest state and the swinger's list does not, so the
// swinger's weapon keeps its rotation throughout a punch.
constexpr uint8_t kShakingRestStates[] = {kAnimStand, kAnimWalk, kAnimAir, kAnimPunch};
constexpr uint8_t kRestStatesOfSwinger[] = {kAnimStand, kAnimWalk, kAnimAir};

// The weapons with an attack column next to their cell.
constexpr int32_t kAttackFrameFirst = 8432;
// Inclusive at both ends.
constexpr int32_t kAttackFrameLast = 8438;
// The weapons that flick between their first two frames while punching.
constexpr int32_t kFlickingWeapons[] = {7406, 9450};
// Facing left, this weapon's whole front drawing sits 2 pixels higher.
constexpr int32_t kRaisedLeftWeapon = 9450;
constexpr float kRaisedLeftLift = 2.0f;

// The weapon point on the front arm: along, across, and the shoulder offset.
constexpr float kWeaponAlong = -3.0f;
constexpr float kWeaponAcross = 9.0f;
constexpr CL_Vec2<float> kWeaponShoulder{-7.0f, -14.0f};
// The attack frame holds the weapon this much nearer the body and higher.
constexpr float kAttackShiftX = 8.0f;
// Twice the shift above, so that 8 - 16 flips the sign: the point moves 8 to the left when facing
// right and 8 to the right when facing left.
constexpr float kAttackShiftFacing = 16.0f;
constexpr float kAttackLift = 6.0f;

// The swinging weapon's point, at rest and while punching (then the arm's axes swap).
constexpr CL_Vec2<float> kSwingShoulder{-7.0f, -12.0f};
constexpr float kSwingAlong = -11.0f;
constexpr float kSwingAcross = 3.0f;
constexpr float kSwingPunchAlong = -20.0f;
constexpr float kSwingPunchAcross = 6.0f;
constexpr float kSwingPunchTurn = 90.0f;

// The array length is deduced, so the two state lists may differ in size.
template <size_t N>
bool ShakingIsOneOf(const uint8_t (&states)[N], uint8_t state)
{
    return std::find(std::begin(states), std::end(states), state) != std::end(states);
}

// Both arms must be in range. The bounds are strict: a front angle of exactly 15 no longer counts
// as rest.
bool ShakingArmsAtRest(const AvatarRenderData& d)
{
    return d.m_backArmAngle > kRestBackArmMin && d.m_backArmAngle < kRestBackArmMax &&
           d.m_frontArmAngle > kRestFrontArmMin && d.m_frontArmAngle < kRestFrontArmMax;
}

float ShakingMirror(bool facingLeft) { return facingLeft ? -1.0f : 1.0f; }

// The weapon is hidden (with the front arm) while punching when its flags say so.
bool ShakingHiddenWhilePunching(uint32_t flags, const AvatarRenderData& d)
{
    return (flags & kGenericHiddenWhilePunching) && d.m_animState == kAnimPunch;
}

}  // namespace

CL_Vec2<float> ShakingHandWeapon::ShakeAndBob(const AvatarRenderData& d, bool facingLeft) const
{
    // Mirrored with the facing so that the tremble runs the same way relative to the body. Outside
    // a punch only the leg bob remains.
    const float shake = d.m_animState == kAnimPunch ? ItemClock::PulseGame(kShakePeriodMs) * ShakingMirror(facingLeft) : 0.0f;
    return {shake, d.m_backLegOffset * m_scale.y};
}

bool ShakingHandWeapon::GlowsWith(uint32_t color) const
{
    // Needs the item's glow flag, a loaded sheet and a pass that shows effects. Callers pass the
    // colour of the pass they are drawing.
    return (m_flags & kGenericGlow) && m_pSurface && ItemColor::PassShowsEffects(color);
}

void ShakingHandWeapon::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                           float angle, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The flag that hides the weapon and front arm during a punch also enters the choice of back
    // arm.
    const bool keepsBackArm = (m_flags & kGenericHiddenWhilePunching) != 0;
    // This path ends the call: the punching arm is drawn without shake or bob, and no held block
    // is drawn with it.
    if (UsesPunchingArm(*d, keepsBackArm)) {
        if (!(m_flags & kGenericNoArm))
            ArmPainter(*this).PunchingArm(x, y, skin, clothes, angle, facingLeft);
        return;
    }
    const CL_Vec2<float> shift = ShakeAndBob(*d, facingLeft);
    // The no-arm flag leaves out the arm alone; a held block below is still drawn.
    if (!(m_flags & kGenericNoArm))
        ArmPainter(*this, {.shift = shift, .mirrorPunch24 = false}).BackArm(x, y, skin, clothes, angle, facingLeft);
    const ItemInfo* held = FindAvatarItem(item);
    if (!held || GetItemVisualKind(held) != kShakingHeldBlockType)
        return;
    // Must come before CurrentCell, which looks the cell up through m_frame; otherwise the frame
    // left by another wearer could be used.
    m_frame = WeaponFrame(*d);
    const CL_Vec2<int32_t>* cell = CurrentCell();
    ParticleManager* world = ItemParticles();
    if (!cell || !world)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    // The hand point is 8 to the right of x, or 8 to the left when facing left, and 14 up, with
    // the same shift as the arm.
    const CL_Vec2<float> at = CL_Vec2<float>{x + (8.0f - 16.0f * f) * m_scale.x, y - 14.0f * m_scale.y} + shift;
    const float rotation = ShakingMirror(facingLeft) * angle;
    if (GlowsWith(clothes))
        DrawGlow(*cell, at, GlowColor(), facingLeft, kAlignTopCenter, rotation, kShakingPivot);
    DrawItemCell(*this, world->GetWorld().GetItemSurface(item, false), *cell + BackCellShift(*d), at,
                 {.size = m_scale, .alignment = kAlignTopCenter, .color = clothes, .rotation = rotation,
                  .pivot = kShakingPivot, .mirror = facingLeft});
}

void ShakingHandWeapon::DrawFrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft,
                                     bool glowed) const
{
    // Callers must have checked the avatar for null. The arm grows with the glow's pulse just when
    // the weapon glowed in the same call, so their outlines match.
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ArmPaint paint{.shift = ShakeAndBob(*d, facingLeft), .grow = glowed ? ArmGlowPulse() : 0.0f};
    ArmPainter(*this, paint).FrontArm(x, y, skin, clothes, facingLeft);
}

HShakingWeaponRenderObject::HShakingWeaponRenderObject(int32_t clothingSlot, int32_t itemId)
    : ShakingHandWeapon(clothingSlot, itemId), m_hasAttackFrame(itemId >= kAttackFrameFirst && itemId <= kAttackFrameLast)
{
}

void HShakingWeaponRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

bool HShakingWeaponRenderObject::IsRestingArmPose(const AvatarRenderData& d) const
{
    return ShakingIsOneOf(kShakingRestStates, d.m_animState) && ShakingArmsAtRest(d);
}

// Both conditions are needed, so weapons outside the attack range keep their normal cell during a
// punch.
bool HShakingWeaponRenderObject::UsesAttackCell(const AvatarRenderData& d) const
{
    return d.m_animState == kAnimPunch && m_hasAttackFrame;
}

CL_Vec2<int32_t> HShakingWeaponRenderObject::BackCellShift(const AvatarRenderData& d) const
{
    // The default offset of {1, 0} picks the next column: a cell of {3, 2} becomes {4, 2}.
    return UsesAttackCell(d) ? m_attackCellOffset : CL_Vec2<int32_t>{};
}

int32_t HShakingWeaponRenderObject::WeaponFrame(const AvatarRenderData& d) const
{
    const bool flicks = std::find(std::begin(kFlickingWeapons), std::end(kFlickingWeapons), m_itemId) !=
                        std::end(kFlickingWeapons);
    // The zero test guards the division below.
    if (!flicks || d.m_animState != kAnimPunch || m_framePeriod == 0)
        return 0;
    // The lowest bit alternates between frames 0 and 1: with a period of 100, tick 250 gives 2 and
    // so frame 0, tick 350 gives 3 and so frame 1.
    return static_cast<int32_t>((ItemClock::GameTick() / m_framePeriod) & 1);
}

void HShakingWeaponRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    m_frame = WeaponFrame(*d);
    clothes = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    // Applied to y before anything is derived from it, so the weapon, its glow and the front arm
    // all rise together.
    if (m_itemId == kRaisedLeftWeapon && facingLeft)
        y -= kRaisedLeftLift * m_scale.y;
    // In the rest pose the weapon hangs straight instead of following the small remaining arm
    // angle.
    const float rotation = IsRestingArmPose(*d) ? 0.0f : ShakingMirror(facingLeft) * d->m_frontArmAngle;
    const CL_Vec2<float> shift = ShakeAndBob(*d, facingLeft);
    bool glowed = false;
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!ShakingHiddenWhilePunching(m_flags, *d) && cell) {
        CL_Vec2<float> at = ComputeRotatedArmOffset({x, y}, {}, facingLeft, d->m_frontArmAngle, d->m_scale, true,
                                                    kWeaponAlong, kWeaponAcross, kWeaponShoulder.x, kWeaponShoulder.y);
        // Depends on the item, not on the punch: these weapons use the moved point in each state,
        // and a punch changes just their cell.
        if (m_hasAttackFrame) {
            const float f = facingLeft ? 1.0f : 0.0f;
            at.x -= (kAttackShiftX - kAttackShiftFacing * f) * m_scale.y;
            at.y -= kAttackLift * m_scale.y;
        }
        at += shift;
        glowed = GlowsWith(tint);
        // The glow goes underneath, so it is drawn before the weapon with the same point, rotation
        // and pivot. It uses the unshifted cell.
        if (glowed)
            DrawGlow(*cell, at, GlowColor(), facingLeft, kAlignTopCenter, rotation, kShakingPivot);
        // A tint of 0 means no pass colour, and the item's own m_color applies.
        DrawItemCell(*this, m_pSurface, *cell + BackCellShift(*d), at,
                     {.size = m_scale, .alignment = kAlignTopCenter, .color = tint != 0 ? tint : m_color,
                      .rotation = rotation, .pivot = kShakingPivot, .mirror = facingLeft});
    }
    if ((m_flags & kGenericNoArm) || ShakingHiddenWhilePunching(m_flags, *d))
        return;
    // Drawn after the weapon so that the hand covers it. When the weapon had no cell, glowed is
    // still false and the arm keeps its plain size.
    DrawFrontArm(x, y, skin, clothes, facingLeft, glowed);
}

// One fixed item, so the slot and id are built in rather than passed by the creator.
HShakingWeaponRenderObject2::HShakingWeaponRenderObject2() : ShakingHandWeapon(kSlotHand, 8950) {}

void HShakingWeaponRenderObject2::Init()
{
    InitFromItemData(*this, {.frames = false, .period = true});
    GenericAvatarRenderObject::Init();
}

void HShakingWeaponRenderObject2::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                 bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    const bool punching = d->m_animState == kAnimPunch;
    const bool resting = ShakingIsOneOf(kRestStatesOfSwinger, d->m_animState) && ShakingArmsAtRest(*d);
    // During a punch the weapon turns a quarter further than the arm: an arm angle of 10 gives
    // 100, or -100 when facing left.
    const float turn = d->m_frontArmAngle + (punching ? kSwingPunchTurn : 0.0f);
    const float rotation = resting ? 0.0f : ShakingMirror(facingLeft) * turn;
    // The alignment changes with the quarter turn: centred below its top edge normally, held by
    // the side nearest the body while swinging.
    const uint32_t alignment = !punching ? kAlignTopCenter : facingLeft ? kAlignRightCenter : kAlignLeftCenter;
    const CL_Vec2<float> a = d->m_scale;
    // The point along the arm differs between the two cases, because the swung weapon is held by
    // another edge; the shoulder offset is the same in both.
    CL_Vec2<float> at =
        punching ? ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, d->m_frontArmAngle, a, true,
                                             kSwingPunchAlong * a.x * a.x, kSwingPunchAcross * a.y * a.y, true,
                                             kSwingShoulder.x, kSwingShoulder.y)
                 : ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, d->m_frontArmAngle, a, true, kSwingAlong,
                                             kSwingAcross, false, kSwingShoulder.x, kSwingShoulder.y);
    at += ShakeAndBob(*d, facingLeft);
    bool glowed = false;
    // The hide-while-punching flag is not consulted for the weapon here; further down it
    // suppresses just the front arm.
    if (const CL_Vec2<int32_t>* cell = CurrentCell()) {
        glowed = GlowsWith(tint);
        if (glowed)
            DrawGlow(*cell, at, GlowColor(), facingLeft, alignment, rotation, kShakingPivot);
        DrawItemCell(*this, m_pSurface, *cell, at,
                     {.size = m_scale, .alignment = alignment, .color = tint != 0 ? tint : m_color,
                      .rotation = rotation, .pivot = kShakingPivot, .mirror = facingLeft});
    }
    if ((m_flags & kGenericNoArm) || ShakingHiddenWhilePunching(m_flags, *d))
        return;
    DrawFrontArm(x, y, skin, clothes, facingLeft, glowed);
}
