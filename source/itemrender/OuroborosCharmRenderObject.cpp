/*
 * Draws a turning, pulsing ring in two layers under the avatar and steers an emitter around it.
 * Update advances the clock that RenderUnderAvatar feeds to the size and alpha curves, while the
 * turn advances in the drawing itself. Both choose between the avatar's own state and the world
 * renderer's values by render mode, and their mode tests must agree, or the ring would be drawn
 * from a clock that nobody wraps. IsActive decides for both the ring and the emitter.
 */
#include "itemrender/OuroborosCharmRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"

#include <algorithm>

namespace {

constexpr uint32_t kCharmShortestPeriodMs = 4800;
constexpr int32_t kCharmDarkSeat = 1604;
constexpr ItemCell kCharmRing{0, 2};
constexpr ItemCell kCharmCore{0, 3};
constexpr float kCharmPunchAlpha = 0.8f;
constexpr float kCharmTurnPerStep = 1.2f;

}  // namespace

OuroborosCharmRenderObject::OuroborosCharmRenderObject() : GenericAvatarRenderObject(kSlotChest, 11232) { Init(); }

float OuroborosCharmRenderObject::PeriodSeconds() const { return static_cast<float>(m_framePeriod) / 1000.0f; }

void OuroborosCharmRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_auraSurface = LoadItemSheet("game/particles_large3.hxtex");
    m_glowSurface = m_auraSurface;
    // A negative interval is raised to 0 before the cast, since as an unsigned number it would
    // become a huge period. The floor then applies: 3000 gives 4800 ms, 6000 stays 6000.
    const uint32_t period = m_pItemInfo ? static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0)) : 0;
    m_framePeriod = std::max(period, kCharmShortestPeriodMs);
    const float p = PeriodSeconds();
    // The curves are keyed in seconds, so m_framePeriod has to be set first. For 4800 ms the keys
    // lie at 0, 2.4 and 4.8; first and last values are equal, so the wrap to 0 does not show.
    m_scaleCurve = KeyframeTrack<float>::FromKeys({{0.0f, 1.0f}, {p / 2.0f, 0.8f}, {p, 1.0f}});
    m_alphaCurve = KeyframeTrack<float>::FromKeys({{0.0f, 0.7f}, {p / 2.0f, 0.3f}, {p, 0.7f}});
}

std::shared_ptr<OuroborosCharmRenderObject::state> OuroborosCharmRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<state>(m_itemId);
}

bool OuroborosCharmRenderObject::IsActive() const
{
    // Reads the stored wearer, not a parameter, so m_pAvatarRenderData must already point to the
    // avatar in question when UpdateEffects asks.
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && d->m_animState != kAnimDying && !IsPlainForm(*d) &&
           d->GetClothes(false)[kSlotShirt] != kDeviceShirt && !d->IsSleepingOnListedItem() &&
           !d->m_trappedInTile && !d->HasOverrideStateFlag();
}

void OuroborosCharmRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                               bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    // The reference outlives the returned shared_ptr, so it relies on the avatar keeping the state
    // alive.
    state& s = *GetState(d);
    if (!IsActive()) {
        particles->SetEmitterActive(s.handle, false, {});
        return;
    }
    const CL_Vec2<float> at{d->m_pos.x, d->m_pos.y - 16.0f * m_scale.y};
    const CL_Vec2<float> scale = m_scale;
    const bool punching = d->m_animState == kAnimPunch;
    const bool still = d->m_velocity.Length() <= 0.0f;
    particles->SetEmitterActive(s.handle, true, at, EmitterOwnerFor(*d));
    // The lambda takes copies of its values and so does not depend on these locals.
    particles->ApplyEmitterVars(s.handle, [=](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_scale = scale;
        vars.m_value = punching ? 1.0f : 0.0f;
        vars.m_particlesPerBurst = still ? 1 : 3;
        vars.m_intervalMax = still ? 0.3f : 0.1f;
    });
}

void OuroborosCharmRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || m_pAvatarRenderer->IsRenderModeActive(2) || m_pAvatarRenderer->IsRenderModeActive(4))
        return;
    state& s = *GetState(d);
    WorldRenderer* world = GetAvatarHost().GetWorldRenderer();
    const bool shared = world && (m_pAvatarRenderer->IsRenderModeActive(5) || m_pAvatarRenderer->IsRenderModeActive(3));
    // A reference, because the wrap below is written back to whichever clock was chosen, the
    // world's included.
    float& clock = shared ? world->m_runningSeconds : s.time;
    // The shared clock is read without adding time; otherwise every charm drawn from it would
    // speed it up. The own clock restarts at exactly 0: with a period of 4.8, 4.79 + 0.02 passes
    // the end and becomes 0, not 0.01.
    const float t = shared ? clock : clock + ItemClock::DeltaSeconds();
    clock = t > PeriodSeconds() ? 0.0f : t;
}

void OuroborosCharmRenderObject::RenderUnderAvatar(float x, float y, uint32_t tint)
{
    (void)x;
    (void)y;
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || !IsActive() || m_pAvatarRenderer->IsRenderModeActive(2) ||
        m_pAvatarRenderer->IsRenderModeActive(4) || !ItemColor::PassShowsEffects(tint))
        return;
    state& s = *GetState(d);
    CL_Vec2<float> base{d->m_pos.x, d->m_pos.y};
    CL_Vec2<float> offset{0.0f, -20.0f};
    if (d->m_isSeated) {
        // Only x comes from the seat; the height stays the avatar's own.
        base.x = d->GetSeatPosition().x;
        const Tile* seat = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
        offset = seat && seat->GetVisibleForeground() == kCharmDarkSeat ? CL_Vec2<float>{-10.0f, -22.0f}
                                                                        : CL_Vec2<float>{-6.0f, -28.0f};
    }
    const CL_Vec2<float> at = base + offset * m_scale;
    WorldRenderer* world = GetAvatarHost().GetWorldRenderer();
    float rotation = 0.0f;
    float size = 1.0f;
    float alpha = 1.0f;
    // In these modes the avatar's own time and rotation are left untouched, so its ring later goes
    // on from where it stood.
    if (world && (m_pAvatarRenderer->IsRenderModeActive(5) || m_pAvatarRenderer->IsRenderModeActive(3))) {
        rotation = world->m_wavePhase;
        size = m_scaleCurve.Evaluate(world->m_runningSeconds, false);
        alpha = m_alphaCurve.Evaluate(world->m_runningSeconds, false);
    } else {
        const bool punching = d->m_animState == kAnimPunch;
        size = m_scaleCurve.Evaluate(s.time, false);
        // The turn grows with each drawing. A 40 ms frame while punching adds 1.2 * 2 * 3 = 7.2
        // degrees.
        alpha = punching ? kCharmPunchAlpha : m_alphaCurve.Evaluate(s.time, false);
        // 1.2 degrees per 20 ms frame: 60 a second, three times that while punching.
        s.rotation += kCharmTurnPerStep * (static_cast<float>(ItemClock::DeltaMs()) / 20.0f) * (punching ? 3.0f : 1.0f);
        if (s.rotation > 360.0f)
            s.rotation = 0.0f;
        else if (s.rotation < 0.0f)
            s.rotation = 360.0f;
        rotation = s.rotation;
    }
    const CL_Vec2<float> scale{size * m_scale.x, size * m_scale.y};
    const ScopedBlendMode premultiplied(m_auraSurface, 2);
    DrawItemCell(*this, m_auraSurface, kCharmRing, at,
                 {.size = scale, .alignment = 1, .color = ItemColor::WithAlphaShare(ItemColor::kWhite, alpha),
                  .rotation = rotation});
    // Init makes both surfaces the same sheet, so this scope nests inside the first one and is
    // undone before it. The core is drawn without the alpha share: only the ring fades.
    const ScopedBlendMode additive(m_glowSurface, 1);
    DrawItemCell(*this, m_glowSurface, kCharmCore, at, {.size = scale, .alignment = 1, .rotation = rotation});
}

void OuroborosCharmRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    // Only the emitter is switched off; time and rotation stay in the state.
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->handle, false, {});
}
