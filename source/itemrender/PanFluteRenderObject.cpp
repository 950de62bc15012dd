/*
 * Makes an idle wearer start dancing and draws the flute to match. Update measures how long the
 * avatar has stood still and starts the emote; the two drawing methods look only at the resulting
 * animation state, so a dance begun in another way gets the same pose.
 */
#include "itemrender/PanFluteRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kPanFluteIdleMs = 5000;
constexpr float kPanFluteDegreesToRadians = 3.14159265f / 180.0f;

bool PanFluteDancing(const AvatarRenderData& d) { return d.m_animState == kAnimDance; }

bool AvatarMoves(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f || d.m_velocity.y != 0.0f; }

}  // namespace

PanFluteRenderObject::PanFluteRenderObject() : GenericAvatarRenderObject(kSlotHand, 10816) { Init(); }

void PanFluteRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Both hand layers draw the flute while item visuals are suppressed.
    m_handLayerAlways = 1;
    m_backArmLayerAlways = 1;
}

void PanFluteRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar)
        return;
    const uint32_t now = ItemClock::Now();
    if (d->m_animState == kAnimStand && !AvatarMoves(*d) && d->m_onGround && !d->m_isSeated) {
        // Any other state refreshes the timer below, so this counts unbroken standing: from 10000
        // it still waits at 15000 and starts at 15001. The unsigned difference stays right when
        // the clock wraps.
        if (now - d->m_instrumentLastTick <= kPanFluteIdleMs)
            return;
        d->m_instrumentAnimActive = 1;
        d->StartDanceEmote();
        return;
    }
    d->m_instrumentLastTick = now;
    d->m_instrumentCounter = 0;
    d->m_instrumentStartTick = now;
    // The dance itself lands here as well, and must not clear the flag that was set when it began.
    if (!PanFluteDancing(*d))
        d->m_instrumentAnimActive = 0;
}

void PanFluteRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                              float angle, bool facingLeft)
{
    // Keeps the flute level during the dance, as RenderHandItem does.
    if (m_pAvatarRenderData && PanFluteDancing(*m_pAvatarRenderData))
        angle = 0.0f;
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
}

void PanFluteRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                                          bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> s = d->m_scale;
    const float f = d->m_facingLeft ? -1.0f : 1.0f;
    // Dancing, the arm points straight up and holds the flute level at the mouth.
    const bool dancing = PanFluteDancing(*d);
    // Enlarged avatars use 8 instead of 12, as the value is scaled again below: at scale 2 the
    // shift is 16, not 24.
    const float dx = dancing ? f * (s.x > 1.0f ? 8.0f : 12.0f) : 0.5f * f;
    const float dy = dancing ? -5.0f : 1.0f;
    const float armAngle = WrapDegrees(dancing ? -90.0f : angle);
    const float itemAngle = dancing ? 0.0f : angle;
    const float t = armAngle * kPanFluteDegreesToRadians;
    // The flute sits one scaled unit along the arm. Dancing to the right at scale 1, that gives x
    // + 12 and y - 5 - 1 = y - 6.
    DrawArmForItem(x + dx * s.x + std::cos(t) * s.x, y + dy * s.y + std::sin(t) * s.y, itemAngle, item, facingLeft,
                   tint, 5);
    // Drawn after the flute, so the arm lies over it.
    DrawArm(x, y, armAngle, skin, clothes, facingLeft);
}
