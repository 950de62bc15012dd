/*
 * Draws a hand item together with the arm that holds it, switching to an open cell and a particle
 * trail while the avatar floats down. IsFloatingDown decides this for both UpdateEffects and
 * RenderHandItem, so trail and open cell go by the same test. Init must have found the item record
 * before anything is drawn, because the record supplies the sheet cells. UpdateEffects also sets
 * the avatar that RenderHandItem reads.
 */
#include "itemrender/GiantFallingShamrockRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include <cmath>

namespace {

constexpr int32_t kShamrockItem = 9424;
constexpr int32_t kShamrockTrailEffect = 335;
// The open shamrock hangs this far from the arm's pivot along the arm, raised a little.
constexpr float kShamrockReach = 8.0f;
constexpr float kShamrockLift = 3.0f;

// The avatar floats down under a slowing item: the fall is slowed and it does not rise.
bool IsFloatingDown(const AvatarRenderData& d) { return d.m_slowFallUsed && d.m_velocity.y >= 0.0f; }

}  // namespace

GiantFallingShamrockRenderObject::GiantFallingShamrockRenderObject()
    : GenericAvatarRenderObject(kSlotHand, kShamrockItem)
{
}

void GiantFallingShamrockRenderObject::Init()
{
    // The constructor does not call Init, so the record stays null, and RenderHandItem draws
    // nothing, until Init has run.
    m_pRecord = FindAvatarItem(kShamrockItem);
    GenericAvatarRenderObject::Init();
}

void GiantFallingShamrockRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (!IsFloatingDown(*d)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& trail = GetParticles();
    // An active trail is left alone, since calling Setup on each update would keep starting it
    // over.
    if (!trail.m_bActive)
        trail.Setup(kShamrockTrailEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
}

void GiantFallingShamrockRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}

void GiantFallingShamrockRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                      bool facingLeft, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Any of these conditions skips the arm and the sleeve along with the item, because this
    // method draws all three.
    if (!d || !m_pSurface || !m_pRecord || !m_pAvatarRenderer || d->IsInvisible() || (m_flags & kGenericNoArm) ||
        ((m_flags & kGenericHiddenWhilePunching) && d->m_animState == kAnimPunch))
        return;
    // Used as a number to mirror without branches: facing right gives a rotation of +angle and x -
    // 7, facing left gives -angle and x - 7 + 14 = x + 7, at scale 1.
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    const CL_Vec2<float> body{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    DrawItemCell(*this, m_pAvatarRenderer->m_pPlayerArm, {0, 0}, body,
                 {.size = m_scale, .alignment = 5, .color = skin, .rotation = rotation, .pivot = {0.0f, 1.0f},
                  .mirror = facingLeft});
    const ItemCell own{m_pRecord->textureX, m_pRecord->textureY};
    if (IsFloatingDown(*d)) {
        // std::fmod keeps the sign of its input, so 360 is added and the remainder taken again to
        // land in 0 to 360: a rotation of -120 gives -30, then 330. With rotation 0 the angle is
        // 90 degrees, which puts the open cell 8 - 3 = 5 below the pivot at scale 1.
        const float v = std::fmod(std::fmod(rotation + 90.0f, 360.0f) + 360.0f, 360.0f) * 3.1415927f / 180.0f;
        const CL_Vec2<float> open{d->m_armPivot.x + std::cos(v) * kShamrockReach * m_scale.x,
                                  d->m_armPivot.y + std::sin(v) * kShamrockReach * m_scale.y - kShamrockLift * m_scale.y};
        // The open cell is the one to the right of the item's own, and it is drawn without
        // rotation so that it stays upright whatever the arm does.
        DrawItemCell(*this, m_pSurface, {own.x + 1, own.y}, open,
                     {.size = m_scale, .alignment = 1, .color = clothes, .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
    } else {
        // Position, alignment, pivot and rotation match the arm's, so the closed item turns with
        // it.
        DrawItemCell(*this, m_pSurface, own, body,
                     {.size = m_scale, .alignment = 5, .color = clothes, .rotation = rotation, .pivot = {0.0f, 1.0f},
                      .mirror = facingLeft});
    }
    // The low byte is the alpha: 225 still gets a sleeve, 224 does not. The sleeve comes last so
    // that it covers the arm.
    if ((clothes & 0xFF) >= 225)
        ArmPainter(*this).FrontSleeve(x, y, clothes, facingLeft);
}
