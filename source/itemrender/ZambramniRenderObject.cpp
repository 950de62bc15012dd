/*
 * Starts an idle effect on the avatar's feet emitter. UpdateEffects keeps a start window in two
 * tick fields of the avatar, and RearmIdleFeet moves it ahead. That also happens on each update
 * while the item is hidden, so the wait begins anew once it shows again.
 */
#include "itemrender/ZambramniRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr int32_t kIdleFeetItem = 10504;
constexpr int32_t kIdleFeetEffect = 536;
constexpr float kIdleFeetWaitMs = 3000.0f;
constexpr float kIdleFeetWindowMs = 3300.0f;
constexpr HideTerms kIdleFeetHideTest = kHideDying | kHidePlainForm | kHideSeated | kHideSleepingOnBed;

void RearmIdleFeet(AvatarRenderData& d, float now)
{
    d.m_ridableRvTick1 = now + kIdleFeetWaitMs;
    d.m_ridableRvTick2 = now + kIdleFeetWindowMs;
}

}  // namespace

ZambramniRenderObject::ZambramniRenderObject()
{
    m_itemId = kIdleFeetItem;
    ZambramniRenderObject::Init();
}

void ZambramniRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_clothingSlot = kSlotFeet;
}

void ZambramniRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const auto now = static_cast<float>(ItemClock::Now());
    if (IsItemHidden(*d, kIdleFeetHideTest)) {
        RearmIdleFeet(*d, now);
        return;
    }
    const bool still = d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f;
    if (still && d->m_ridableRvTick1 > now)
        return;
    if (!still)
        RearmIdleFeet(*d, now);
    ParticleEmitter& e = d->m_clothingParticles[kSlotFeet];
    // A running effect is left to finish before the window is looked at again.
    if (e.m_bActive)
        return;
    // Armed at 10000, the window runs from 13000 to 13300. A standing avatar's call at 13100 with
    // the emitter idle starts the effect, while one at 13400 comes too late and moves the window
    // to 16400 to 16700.
    if (now > d->m_ridableRvTick2) {
        RearmIdleFeet(*d, now);
        return;
    }
    e.Setup(kIdleFeetEffect, {0.0f, 0.0f}, d->m_facingLeft ? 1.0f : -1.0f, false);
}

void ZambramniRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(d->m_clothingParticles[kSlotFeet]);
}
