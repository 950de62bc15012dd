/*
 * Draws a body cell with two separate legs in the pants layer and plays one effect when a jump
 * charge is released and another on landing. The steps are linked by two flags: Render notes a
 * positive charge, UpdateEffects sees it gone, starts the release effect and then waits for the
 * avatar to stop moving vertically. A charge that was never drawn therefore gives no release
 * effect. The render object loads the sheets and passes calls on to the per-avatar logics.
 */
#include "itemrender/SpringyLegsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemPredicates.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>

namespace {

constexpr int32_t kSpringyItem = 9950;
constexpr int32_t kSpringyCellSize = 32;
constexpr int32_t kSpringyBodyRow = 20;
constexpr int32_t kSpringyBodyColumn = 4;
constexpr int32_t kSpringyCrouchColumn = 5;
constexpr ItemCell kSpringyLegCell{3, 6};
constexpr float kSpringyLegSpread = 9.0f;
constexpr float kSpringyChargedArmAngle = 90.0f;
// The crouch rises with the charge, full at 1.5 s of charge (so at most 2 pixels for a charge of 1).
constexpr float kSpringyFullChargeSeconds = 1.5f;
constexpr float kSpringyCrouchRise = 3.0f;
// Feet that keep the plain legs without drawing them.
constexpr uint16_t kSpringyBareFeet = 7144;
constexpr int32_t kSpringyReleaseEffect = 314;
constexpr int32_t kSpringyLandingEffect = 482;
constexpr float kSpringyLandingLift = 16.0f;

}  // namespace

void SpringyLegsLogics::Render(const SpringyLegsRenderObject& object, float x, float y, uint32_t color, bool mirror,
                               int32_t mode)
{
    AvatarRenderData* owner = m_pAvatarRenderData;
    if (!owner)
        return;
    const uint16_t feet = owner->m_clothes[kSlotFeet];
    // These two footwear groups replace the springy drawing altogether, with the renderer's leg
    // overlay or with nothing. Returning here also skips the charge step, so a charge held in such
    // footwear is not noted.
    if (IsFootwearOffsetGroupC(feet) || IsFootwearOffsetGroupD(feet)) {
        if (ItemColor::IsOpaque(color) && feet != kSpringyBareFeet && object.m_pAvatarRenderer)
            object.m_pAvatarRenderer->DrawLegOverlay(x, y, color, mirror, mode);
        return;
    }
    int32_t column = kSpringyBodyColumn;
    float bodyY = y;
    const NetAvatar* net = owner->m_pNetAvatar;
    if (net && net->m_jumpCharge > 0.0f) {
        // Written into the avatar itself, since the arms are not drawn by this object.
        owner->m_backArmAngle = kSpringyChargedArmAngle;
        owner->m_frontArmAngle = kSpringyChargedArmAngle;
        m_bSpringCharged = true;
        column = kSpringyCrouchColumn;
        // A charge of 0.75 is half of 1.5 and adds 1.5 to y; from 1.5 upwards the shift stays at
        // 3. Only the body moves, as the legs below use the plain y.
        bodyY = y + std::min(1.0f, net->m_jumpCharge / kSpringyFullChargeSeconds) * kSpringyCrouchRise;
    }
    const CL_Vec2<float> scale = object.m_scale;
    const CellDraw how{.size = scale, .alignment = 2, .color = color, .mirror = mirror};
    DrawItemCell(object, object.m_pSurface, {column, kSpringyBodyRow}, {x, bodyY}, how);
    if (!object.m_pLegsSurface)
        return;
    // Mirroring puts the second leg on the other side of x; the first leg stays at x either way.
    const float w = mirror ? -kSpringyLegSpread : kSpringyLegSpread;
    // Seated on a feet item the legs ignore the walking offsets and stand at the same height.
    const bool level = owner->IsSeatedOnFeetItem();
    const float firstY = level ? y : y + scale.y * owner->m_backLegOffset;
    const float secondY = level ? y : y + scale.y * owner->m_frontLegOffset;
    DrawItemCell(object, object.m_pLegsSurface, kSpringyLegCell, {x, firstY}, how);
    DrawItemCell(object, object.m_pLegsSurface, kSpringyLegCell, {x + w, secondY}, how);
}

void SpringyLegsLogics::UpdateEffects()
{
    const AvatarRenderData* owner = m_pAvatarRenderData;
    if (!owner || !ItemParticles())
        return;
    const CL_Vec2<float> p = owner->m_pos;
    // Tested before the release below, so a release can't count as landed in the same call, when
    // the vertical speed may still be zero.
    if (m_bAwaitLanding && owner->m_velocity.y == 0.0f) {
        m_bAwaitLanding = false;
        StartItemEmitter(owner->m_itemEmitters.OwnerFor(m_itemId), kSpringyLandingEffect,
                         {p.x, p.y - kSpringyLandingLift}, 0.0f, true);
    }
    const NetAvatar* net = owner->m_pNetAvatar;
    // While a landing is due, a new charge is not released; its flag stays set until the landing
    // has been handled.
    if (m_bSpringCharged && net && net->m_jumpCharge <= 0.0f && !m_bAwaitLanding) {
        m_bSpringCharged = false;
        m_bAwaitLanding = true;
        StartItemEmitter(owner->m_itemEmitters.OwnerFor(m_itemId), kSpringyReleaseEffect, p, 0.0f, true);
    }
}

SpringyLegsRenderObject::SpringyLegsRenderObject() : AvatarRenderObjectWithLogics(kSlotPants, kSpringyItem)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, kSpringyCellSize, kSpringyCellSize);
    m_pLegsSurface = LoadItemExtraSheet(m_pItemInfo, kSpringyCellSize, kSpringyCellSize);
}

void SpringyLegsRenderObject::RenderPants(float x, float y, int32_t, uint32_t clothes, uint32_t,
                                          bool facingLeft, int32_t mode)
{
    if (SpringyLegsLogics* logics = GetLogics())
        logics->Render(*this, x, y, clothes, facingLeft, mode);
}

void SpringyLegsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (SpringyLegsLogics* logics = GetLogics())
        logics->UpdateEffects();
}

bool SpringyLegsRenderObject::ReplacesDefaultLayer(int32_t slot)
{
    // Layers other than the feet are always replaced. The feet layer is kept while the avatar
    // rides a feet item, or when the logics have no avatar.
    if (slot != kSlotFeet)
        return true;
    const SpringyLegsLogics* logics = GetLogics();
    if (!logics)
        return true;
    return logics->m_pAvatarRenderData && !logics->m_pAvatarRenderData->IsRidingFeetItem();
}

void SpringyLegsRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (SpringyLegsLogics* logics = GetLogics()) {
        // Both steps are dropped, or a charge or jump cut short by the respawn would set off its
        // effect afterwards.
        logics->m_bSpringCharged = false;
        logics->m_bAwaitLanding = false;
    }
}
