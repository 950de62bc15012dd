/*
 * Draws a glow cell behind the avatar and keeps two emitters, a glow and a ring, at its position.
 * UpdateEffects starts and moves both; RenderBehind draws the cell and then the ring's particles,
 * or for an avatar without a network object sometimes starts a short burst. The glow is the
 * emitter from GetParticles, while the ring is reached through a handle in the avatar's data.
 * Hiding the avatar and unequipping both end in OnUnequip, which stops the pair.
 */
#include "itemrender/MatrixAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kAuraItem = 10332;
constexpr int32_t kAuraGlowEffect = 552;
constexpr int32_t kAuraRingEffect = 553;
constexpr ItemCell kAuraCell{7, 0};
constexpr uint32_t kAuraColor = 0xFFFFFFE1;
constexpr HideTerms kAuraHidden = kHidePlainForm | kHideDying;
// An aura without a networked avatar (a preview) now and then shows a short glow instead.
constexpr int32_t kAuraPreviewGlowChance = 24;
constexpr float kAuraPreviewGlowSeconds = 5.0f;

}  // namespace

// The base is built without a slot or item, so the id, slot and record are filled in by hand here.
MatrixAuraRenderObject::MatrixAuraRenderObject()
{
    m_itemId = kAuraItem;
    m_clothingSlot = kSlotBack;
    const ItemInfoManager* items = GetItemInfoManager();
    m_pItemInfo = items ? items->GetItem(kAuraItem) : nullptr;
    m_auraSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
}

void MatrixAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kAuraHidden)) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& glow = GetParticles();
    ParticleEmitter* ring = TrackedEmitter(d->m_matrixAuraId);
    // The glow's state alone decides a restart. A ring that still exists is set up again in place,
    // so no second one is created.
    if (!glow.m_bActive) {
        glow.Setup(kAuraGlowEffect, p, 0.0f, false);
        if (ring)
            ring->Setup(kAuraRingEffect, p, 0.0f, false);
        else
            ring = KeepTrackedEmitter(d->m_matrixAuraId, kAuraRingEffect, EmitterOwnerFor(*d), p, 0.0f);
    }
    if (ring) {
        // Written on each call, so both emitters follow the avatar and carry its net id even when
        // nothing was restarted.
        ring->m_vars.m_pos = p;
        ring->m_vars.m_ownerNetID = d->m_ownerNetId;
    }
    glow.m_vars.m_pos = p;
    glow.m_vars.m_ownerNetID = d->m_ownerNetId;
}

void MatrixAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_matrixAuraId);
}

void MatrixAuraRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kAuraHidden))
        return;
    if (d->m_isSeated) {
        // The seat replaces the caller's point: a seat at (100, 100) puts the cell at (92, 76).
        const CL_Vec2<float> seat = d->GetSeatPosition();
        x = seat.x - 8.0f;
        y = seat.y - 24.0f;
    } else if (d->IsSleepingOnListedItem()) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        // The shift to the left is 12 pixels when facing right and 12 - 10 = 2 when facing left.
        x = seat.x - (12.0f - (d->m_facingLeft ? 10.0f : 0.0f));
        y = seat.y - 24.0f;
    }
    // A tint of zero still draws. Any other tint with a low byte under 225 ends the method, so the
    // particles below are skipped along with the cell.
    if (tint != 0 && (tint & 0xFF) < 225)
        return;
    if (m_auraSurface) {
        m_auraSurface->SetSmoothing(true);
        DrawItemCell(*this, m_auraSurface, kAuraCell, {x, y + 6.0f},
                     {.size = d->m_scale, .alignment = 1, .color = kAuraColor});
        // Switched back off so that later draws from this surface are not smoothed as well.
        m_auraSurface->SetSmoothing(false);
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    if (d->m_pNetAvatar) {
        DrawTrackedParticles(d->m_matrixAuraId, kAuraRingEffect);
        return;
    }
    // Only a roll of zero goes on to start a burst.
    if (RandomInt(kAuraPreviewGlowChance) != 0)
        return;
    if (ParticleEmitter* glow = StartBurst(EmitterOwnerFor(*d), kAuraGlowEffect, d->m_pos + d->m_renderOffset, 0.0f)) {
        glow->m_vars.m_lifetime = kAuraPreviewGlowSeconds;
        glow->m_vars.m_burstsLeft = 1;
        glow->m_vars.m_bRandomInterval = false;
    }
}
