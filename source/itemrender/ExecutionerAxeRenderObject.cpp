/*
 * Draws a hand axe in a pose chosen by animation state, then the arm and sleeve over it, and keeps
 * two trails running behind a moving avatar. RenderHandItem picks the pose and hands it to DrawAxe
 * or DrawRaisedAxe, then turns the arm to match. UpdateEffects drives the object's own emitter
 * directly and the second one through a handle stored on the avatar's record. OnUnequip stops both
 * and also serves as the off switch when the trailing conditions end.
 */
#include "itemrender/ExecutionerAxeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr int32_t kAxeTrailEffect = 344;
constexpr int32_t kAxeSecondTrailEffect = 345;
constexpr uint16_t kAxeHidingPants = 6294;
constexpr float kAxeCarriedHandAngle = 35.0f;
constexpr float kAxeSwingLimit = 100.0f;
constexpr ItemCell kRaisedAxeCell{6, 5};
constexpr int32_t kAxePulsingKind = 19;

// RenderHandItem returns on this test before it draws anything, so the arm and sleeve vanish along
// with the axe.
bool AxeHidden(const GenericAvatarRenderObject& object, const AvatarRenderData& d)
{
    return d.IsInvisible() || (object.m_flags & kGenericNoArm) ||
           ((object.m_flags & kGenericHiddenWhilePunching) && d.m_animState == kAnimPunch);
}

// The axe trails while the avatar is about on the ground: standing, punching, dying, sleeping, in
// the air or in the pants that hide it, it does not.
bool AxeTrails(const AvatarRenderData& d)
{
    const uint8_t s = d.m_animState;
    return !IsPlainForm(d) && s != kAnimStand && s != kAnimPunch && s != kAnimDying && s != kAnimSleep &&
           d.m_onGround && d.GetClothes(true)[kSlotPants] != kAxeHidingPants;
}

}  // namespace

ExecutionerAxeRenderObject::ExecutionerAxeRenderObject()
{
    m_itemId = 9606;
    m_clothingSlot = kSlotHand;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void ExecutionerAxeRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void ExecutionerAxeRenderObject::Update()
{
    // The constructor does not call Init, so the first Update does, and later ones repeat it for
    // as long as there is no surface.
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
}

void ExecutionerAxeRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                                uint32_t clothes, bool facingLeft, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || AxeHidden(*this, *d))
        return;
    // The arm keeps this angle while the axe is carried; in the air and in a punch it takes the
    // axe's angle, so the hand stays on the handle.
    float hand = kAxeCarriedHandAngle;
    if (d->m_animState == kAnimAir) {
        hand = angle;
        DrawAxe(x, y, angle, clothes, facingLeft, kAnimAir);
    } else if (d->m_animState == kAnimPunch) {
        // The turn is added before the limit is tested, so it also affects the pose: an angle of
        // 70 stays a swing facing right, but becomes 105 facing left and shows the raised axe.
        if (facingLeft)
            angle += 35.0f;
        hand = angle;
        if (std::abs(angle) < kAxeSwingLimit)
            DrawAxe(x, y, angle, clothes, facingLeft, kAnimPunch);
        else
            DrawRaisedAxe(x, y, angle, clothes, facingLeft);
    } else {
        DrawAxe(x, y, angle, clothes, facingLeft, d->m_animState);
    }
    // Used as a 0 or 1 factor to mirror the geometry: at scale 1 the shoulder is at x - 7 facing
    // right and x + 7 facing left, and a hand angle of 35 becomes -35.
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> shoulder{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerArm, {0, 0}, shoulder,
                 {.size = m_scale, .alignment = 5, .color = skin, .rotation = (1.0f - 2.0f * f) * hand,
                  .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
    const int32_t shirt = d->GetClothes(true)[kSlotShirt];
    const ItemInfo* shirtItem = FindAvatarItem(shirt);
    SurfaceAnim* sleeves = m_pAvatarRenderer->m_pPlayerSleeve;
    // Any of these leaves the arm drawn without a sleeve: a low colour byte of 224 or less, no
    // shirt, no shirt record, material 1 or no sleeve sheet.
    if ((clothes & 0xFF) <= 224 || shirt == 0 || !shirtItem || shirtItem->material == 1 || !sleeves)
        return;
    // At least one column is assumed, so the divisions below cannot divide by zero.
    const int32_t columns = sleeves->GetFramesX() > 0 ? sleeves->GetFramesX() : 1;
    const int32_t style = shirtItem->material;
    CellDraw sleeve{.size = m_scale, .alignment = 1, .color = CombineColors(LayerColor::FirstColor(shirtItem), clothes, 1.0f),
                    .rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle, .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    DrawItemCell(*this, sleeves, {style % columns, style / columns}, shoulder, sleeve);
    // The second layer is the next cell in reading order and may wrap to a new row: with 8
    // columns, style 7 is {7, 0} and its second layer {0, 1}.
    if (FrameHasSecondLayer(style)) {
        sleeve.color = CombineColors(LayerColor::SecondColor(shirtItem), clothes, 1.0f);
        DrawItemCell(*this, sleeves, {(style + 1) % columns, (style + 1) / columns}, shoulder, sleeve);
    }
}

// The angle matters only in the air and punch states; any other state draws the axe unrotated
// around a zero pivot.
void ExecutionerAxeRenderObject::DrawAxe(float x, float y, float angle, uint32_t tint, bool facingLeft, int32_t state)
{
    const ItemCell* cell = CurrentCell();
    if (!m_pAvatarRenderData || !cell)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float s = 1.0f - 2.0f * f;
    // The distance grows with any departure from normal size: 11 at scale 1, and 13 at both 0.5
    // and 1.5.
    const float k = 11.0f + 4.0f * std::abs(m_scale.x - 1.0f);
    CL_Vec2<float> at{x - s * k, y - 8.0f * m_scale.y};
    CL_Vec2<float> pivot;
    float rotation = 0.0f;
    if (state == kAnimAir) {
        pivot = {3.0f - 6.0f * f, -7.0f * m_scale.y};
        rotation = angle;
    } else if (state == kAnimPunch) {
        // A punch replaces the sideways position worked out above with x - 7.5 facing right or x +
        // 7.5 facing left.
        at.x = x - 7.5f + 15.0f * f;
        pivot = {0.0f, -6.0f * m_scale.y};
        rotation = angle;
    }
    const CellDraw how{.size = m_scale, .alignment = 1, .color = tint, .rotation = s * rotation, .pivot = pivot,
                       .mirror = !facingLeft, .flipY = state == kAnimPunch};
    DrawItemCell(*this, m_pSurface, *cell, at, how);
    // The pulse is an extra layer over the axe just drawn, so it reuses the same point, pivot,
    // rotation and mirroring. A punch skips it.
    if (state == kAnimPunch || GetItemVisualKind(m_pItemInfo) != kAxePulsingKind || !m_pAvatarRenderer)
        return;
    if (const ItemCell* pulse = CycledCell(m_frames, ItemClock::Now(), m_framePeriod))
        m_pAvatarRenderer->DrawPulsingCell(m_pItemInfo, m_pSurface, pulse->x, pulse->y, at, how.size, how.alignment,
                                           tint, how.rotation, pivot, how.mirror);
}

// Position, pivot and flips match the punch pose in DrawAxe, with only the cell fixed. Keep the
// two in step, or the axe will jump when the swing passes the limit.
void ExecutionerAxeRenderObject::DrawRaisedAxe(float x, float y, float angle, uint32_t tint, bool facingLeft)
{
    const float f = facingLeft ? 1.0f : 0.0f;
    DrawItemCell(*this, m_pSurface, kRaisedAxeCell, {x - 7.5f + 15.0f * f, y - 8.0f * m_scale.y},
                 {.size = m_scale, .alignment = 1, .color = tint, .rotation = (1.0f - 2.0f * f) * angle,
                  .pivot = {0.0f, -6.0f * m_scale.y}, .mirror = !facingLeft, .flipY = true});
}

void ExecutionerAxeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (!AxeTrails(*d)) {
        // Asking for this very effect leaves the object's emitter alone when it is running
        // something else.
        if (IsRunningEffect(trail, kAxeTrailEffect))
            OnUnequip(d);
        return;
    }
    const float s = d->GetFacingSign();
    // At scale 1, facing right, with no render offset, an avatar at x 100 gets its trail at x 66;
    // facing left it is at 134.
    const CL_Vec2<float> behind{d->m_pos.x + d->m_renderOffset.x - s * 34.0f * d->m_scale.x,
                                d->m_pos.y + d->m_renderOffset.y};
    const CL_Vec2<float> low{behind.x, behind.y + 16.0f};
    // Setup runs only when the emitter is idle, since calling it each time would restart the
    // trail; while it runs, just m_effectPos is refreshed.
    if (!trail.m_bActive)
        trail.Setup(kAxeTrailEffect, low, d->m_facingLeft ? 1.0f : 0.0f, false);
    m_effectPos = low;
    UpdateTrailEmitter(behind, 0.0f);
}

ParticleEmitter* ExecutionerAxeRenderObject::UpdateTrailEmitter(CL_Vec2<float> point, float direction)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return nullptr;
    // The handle lives on the avatar's record, so each avatar keeps a second trail of its own.
    EmitterHandle& handle = d->m_executionerAxeId;
    // One that no longer runs is started afresh.
    if (const ParticleEmitter* kept = TrackedEmitter(handle); kept && !kept->m_bActive)
        StopTrackedEmitter(handle);
    return KeepTrackedEmitter(handle, kAxeSecondTrailEffect, EmitterOwnerFor(*d), point, direction);
}

void ExecutionerAxeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_executionerAxeId);
}
