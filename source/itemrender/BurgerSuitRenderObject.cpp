/*
 * Adds particle bursts to an otherwise ordinary shirt: crumbs at random while the avatar walks,
 * and one burst when its vertical speed is back to zero after a jump. Drawing stays with the base
 * class. The landing latch lives in the avatar's record, so this object keeps no state of its own
 * between calls.
 */
#include "itemrender/BurgerSuitRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kBurgerCrumbs = 534;
constexpr int32_t kBurgerLanding = 535;

}  // namespace

BurgerSuitRenderObject::BurgerSuitRenderObject() : GenericAvatarRenderObject(kSlotShirt, 10284) {}

void BurgerSuitRenderObject::Update()
{
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
}

void BurgerSuitRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    if (!d || !m_pAvatarRenderer)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (IsItemHidden(*d, kHideDisguised | kHideDying | kHideSleeping | kHidePlainForm | kHideBodyHiddenByFeet))
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    // The draw is made per call and ignores the tick flags, so about one call in three starts
    // crumbs.
    if (std::fabs(d->m_velocity.x) > 0.1f && d->m_onGround && RandomInt(3) == 0) {
        if (ParticleEmitter* crumbs = StartBurst(EmitterOwnerFor(*d), kBurgerCrumbs, p, 0.0f)) {
            crumbs->m_vars.m_scale = d->m_velocity;
            crumbs->m_vars.m_offset = {d->m_facingLeft ? 14.0f : -14.0f, -6.0f};
        }
    }
    // The hidden test above returns before this latch, so a burst that falls due while the avatar
    // is hidden plays once it shows again.
    if (d->m_velocity.y == 0.0f && !d->m_jumpSeen) {
        StartBurst(EmitterOwnerFor(*d), kBurgerLanding, p, 0.0f);
        d->m_jumpSeen = 1;
    }
}
