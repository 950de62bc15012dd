/*
 * Draws an aura of fading, turning sprite copies and orbiting stars around an avatar, split into a
 * part behind it and a part in front. Update places the transform, GetCenter reads its point back,
 * and both render methods draw around that point. Scale, angle and alpha are worked out from the
 * clock at each draw, so no animation progress is stored. UpdateEffects keeps a mist emitter in
 * per-avatar state, copies its handle into the avatar record and fires a jump effect; OnUnequip
 * stops the mist and updates that copy.
 */
#include "itemrender/GalaxyAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

using GalaxyLayer = GalaxyAuraRenderObject::Layer;

constexpr int32_t kGalaxyItem = 9408;
constexpr uint32_t kGalaxyPeriodMs = 6000;
// Must stay half of kGalaxyPeriodMs: DrawLayer switches from fading in to fading out at this
// point.
constexpr float kGalaxyHalfPeriod = 3000.0f;
constexpr size_t kGalaxyStarCount = 20;
constexpr float kGalaxyOrbitTilt = 30.0f;
constexpr float kGalaxyPi = 3.14159265f;
constexpr int32_t kGalaxyMistEffect = 326;
constexpr int32_t kGalaxyJumpEffect = 330;
// The mist's entry among the avatar's aura emitter slots.
constexpr size_t kGalaxyMistEntry = 2;

// The record's entry the clothing effects move: the mist's handle while the aura holds one, else an
// empty one, so a slot given to another owner is never moved for this avatar.
void ShowMistSlot(AvatarRenderData& d, const EmitterHandle& mist)
{
    // The list is only grown, to the three entries that index 2 needs, so entries already in it
    // keep their values.
    if (d.m_galaxyAuraPoints.size() <= kGalaxyMistEntry)
        d.m_galaxyAuraPoints.resize(kGalaxyMistEntry + 1);
    d.m_galaxyAuraPoints[kGalaxyMistEntry] = TrackedEmitter(mist) ? mist : EmitterHandle{};
}

}  // namespace

GalaxyAuraRenderObject::GalaxyAuraRenderObject()
{
    m_pSurface = LoadItemSheet("game/io_gax.hxtex");
    m_waveSurface = LoadItemSheet("game/io_wav.hxtex");
    m_starSurface = LoadItemSheet("game/particles4.hxtex");
    Init();
}

void GalaxyAuraRenderObject::Init()
{
    m_itemId = kGalaxyItem;
    m_clothingSlot = kSlotBack;
    // Each star gets its own ellipse, an orbit of 20 to 25 s, a spin of 2 to 3 s and a starting
    // phase, so the stars drift apart instead of circling as one group.
    for (size_t i = 0; i < kGalaxyStarCount; ++i) {
        GalaxyStar star;
        star.m_radiusX = static_cast<float>(RandomRangeInt(14, 44));
        star.m_radiusY = static_cast<float>(RandomRangeInt(4, 22));
        star.m_orbitMS = RandomRangeInt(20000, 25000);
        star.m_spinMS = RandomRangeInt(2000, 3000);
        star.m_phase = RandomRangeFloat(0.0f, 1.0f);
        // The low byte is alpha, as in DrawLayer. Only the byte above it varies, from 50 to 255,
        // so the stars differ in a single colour channel.
        star.m_color = 0xFFFF0000u | (static_cast<uint32_t>(RandomRangeInt(50, 255)) << 8) | 0xFFu;
        star.m_cellX = 8 + RandomInt(2);
        m_stars.push_back(star);
    }
}

void GalaxyAuraRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The offset is scaled before the position is added: with scale 1, no render offset and the
    // avatar at (100, 200), the aura's point is (98, 184).
    m_transform = BuildSpriteTransform({(d->m_renderOffset.x - 2.0f) * m_scale.x + d->m_pos.x,
                                        (d->m_renderOffset.y - 16.0f) * m_scale.y + d->m_pos.y},
                                       m_scale * 1.1f, 0.0f);
}

CL_Vec2<float> GalaxyAuraRenderObject::GetCenter() const
{
    // Elements 6 and 7 are the translation that Update wrote, so the centre is as recent as the
    // last Update.
    CL_Vec2<float> center{m_transform[6], m_transform[7]};
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !d->m_pNetAvatar || !(d->m_isSeated || d->IsSleepingOnListedItem()))
        return center;
    // Only x snaps to the tile; y stays with the transform, and without a ground tile x does too.
    if (const Tile* ground = GetGroundTileUnderAvatar(*d->m_pNetAvatar))
        center.x = ground->GetCenterPos().x;
    return center;
}

void GalaxyAuraRenderObject::DrawLayer(const Layer& layer, CL_Vec2<float> center)
{
    SurfaceAnim* sheet = layer.wave ? m_waveSurface : m_pSurface;
    const uint32_t tick = ItemClock::Now();
    const float c = (m_scale.x + m_scale.y) / 2.0f;
    const float period = static_cast<float>(kGalaxyPeriodMs);
    for (int32_t k = 0; k < layer.copies; ++k) {
        // Two copies with an offset of 0.25 get phases 0.25 and 0.75, so at tick 0 they stand at
        // 1500 and 4500 ms of the 6000 ms cycle.
        const float phase = static_cast<float>(k) / static_cast<float>(layer.copies) + layer.phaseOffset;
        // The sum of tick and phase can pass the 32-bit range, hence the 64-bit integer before the
        // remainder is taken.
        const auto cycle = static_cast<uint64_t>(static_cast<float>(tick) + period * phase);
        const float t = static_cast<float>(cycle % kGalaxyPeriodMs);
        // Without a renderer the scale factor is 0, which gives every copy a size of zero.
        const bool turning = m_pAvatarRenderer != nullptr;
        const float s = turning ? layer.scaleFrom + t * (layer.scaleTo - layer.scaleFrom) / period : 0.0f;
        const float rotation =
            turning ? layer.rotationFrom + t * (layer.rotationTo - layer.rotationFrom) / period : 0.0f;
        const float peak = static_cast<float>(layer.peakAlpha);
        const float quarter = kGalaxyPi / 2.0f;
        // Alpha follows a quarter sine up and another down. For a peak of 255 it is 0 at the
        // start, about 180 at 1500 ms, 255 at 3000 ms, about 75 at 4500 ms and near 0 at the end.
        // The jump back to the first scale and angle at the wrap is therefore not seen.
        const float alpha = t < kGalaxyHalfPeriod
                                ? peak * std::sin(t / kGalaxyHalfPeriod * quarter)
                                : peak - peak * std::sin((t - kGalaxyHalfPeriod) / kGalaxyHalfPeriod * quarter);
        DrawItemCell(*this, sheet, layer.cell, {center.x + 2.0f * c, center.y + 2.0f * c},
                     {.size = {c * s * layer.baseScale.x / 64.0f, c * s * layer.baseScale.y / 64.0f},
                      .alignment = 1,
                      .color = 0xFFFFFF00u | (static_cast<uint32_t>(alpha) & 0xFF),
                      .rotation = rotation});
    }
}

void GalaxyAuraRenderObject::DrawStars(CL_Vec2<float> center, bool behind)
{
    const uint32_t tick = ItemClock::Now();
    for (const GalaxyStar& star : m_stars) {
        // The floor of 1 keeps a zero orbit time from dividing by zero; the spin time below has
        // the same floor for its remainder.
        const float orbit = static_cast<float>(star.m_orbitMS > 0 ? star.m_orbitMS : 1);
        const float angle = (static_cast<float>(tick) / orbit + star.m_phase) * 2.0f * kGalaxyPi;
        const float sine = std::sin(angle);
        // A star exactly level with the centre is drawn in front.
        if ((sine < 0.0f) != behind)
            continue;
        CL_Vec2<float> local{star.m_radiusX * std::cos(angle), star.m_radiusY * sine};
        // The tilt comes after the front or back choice, so depth goes by the untilted sine.
        local.RotateAround({0.0f, 0.0f}, Angle(kGalaxyOrbitTilt, kAngleDegrees));
        // With the default base 0.4 and swing 0.2 a star shrinks to 0.2 at the far point of its
        // orbit and grows to 0.6 at the near one.
        const float scale = star.m_scaleSwing * sine + star.m_scaleBase;
        const uint32_t spinMs = static_cast<uint32_t>(star.m_spinMS > 0 ? star.m_spinMS : 1);
        const float spin =
            m_pAvatarRenderer ? static_cast<float>(tick % spinMs) * 360.0f / static_cast<float>(spinMs) : 0.0f;
        DrawItemCell(*this, m_starSurface, {star.m_cellX, star.m_cellY}, center + local,
                     {.size = {scale, scale}, .alignment = 1, .color = star.m_color, .rotation = spin});
    }
}

void GalaxyAuraRenderObject::RenderBehind(float, float, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    const CL_Vec2<float> center = GetCenter();
    // Passes that bring a tint draw nothing behind the avatar.
    if (tint != 0)
        return;
    if (!m_pSurface)
        m_pSurface = LoadItemSheet("game/io_gax.hxtex");
    if (!m_pSurface)
        return;
    // Built on each call because the scales and the wave alpha are members that may change. The
    // list order is the draw order, so the waves lie over the glows.
    const GalaxyLayer layers[] = {
        {false, {0, 0}, 3, 0.0f, m_glowScale, 1.0f, 1.2f, 255, -15.0f, 75.0f},
        {false, {1, 0}, 2, 0.0f, m_glowScale, 0.6f, 0.8f, 100, 0.0f, 60.0f},
        {true, {0, 0}, 2, 0.666667f, m_waveScale, 0.2f, 0.4f, m_waveAlpha, 165.0f, 225.0f},
        {true, {0, 0}, 2, 0.25f, m_waveScale, 0.3f, 0.6f, m_waveAlpha, 75.0f, 135.0f},
    };
    for (const GalaxyLayer& layer : layers)
        DrawLayer(layer, center);
    DrawStars(center, true);
}

void GalaxyAuraRenderObject::RenderFront(float, float, uint32_t)
{
    const CL_Vec2<float> center = GetCenter();
    // The first layer completes the 0.25 layer of RenderBehind: that one has copies at 0.25 and
    // 0.75 of the period, this one at 0.5 and 1.0, so the four are a quarter period apart.
    const GalaxyLayer layers[] = {
        {true, {0, 0}, 2, 0.5f, m_waveScale, 0.3f, 0.6f, m_waveAlpha, 255.0f, 315.0f},
        {true, {0, 0}, 2, 0.333333f, m_waveScale, 0.2f, 0.4f, m_waveAlpha, -15.0f, 45.0f},
    };
    for (const GalaxyLayer& layer : layers)
        DrawLayer(layer, center);
    DrawStars(center, false);
}

void GalaxyAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!m_pAvatarRenderData || !d)
        return;
    m_pAvatarRenderData = d;
    // Plain form counts as taking the aura off, which stops the mist and updates the record's
    // entry.
    if (IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    // The reference outlives the temporary shared_ptr from GetState, so it relies on the avatar
    // record holding on to the state.
    EmitterHandle& mist = GetState(d)->m_mist;
    const CL_Vec2<float> at{d->m_pos.x, d->m_pos.y - 6.0f * m_scale.y};
    if (ParticleEmitter* kept = KeepTrackedEmitter(mist, kGalaxyMistEffect, EmitterOwnerFor(*d), at, 0.0f);
        kept && !kept->m_bActive)
        kept->Setup(kGalaxyMistEffect, at, 0.0f, false);
    // Comes after the keep step, so the record receives the handle as that step left it.
    ShowMistSlot(*d, mist);
    ParticleEmitter& jump = GetParticles();
    // The jump effect starts only on the very tick of the jump and is stopped once the avatar
    // moves downwards, since y grows towards the feet.
    if (!jump.m_bActive && d->m_lastJumpTick == ItemClock::Now())
        jump.Setup(kGalaxyJumpEffect, d->m_pos, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(jump);
}

void GalaxyAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    EmitterHandle& mist = GetState(d)->m_mist;
    StopTrackedEmitter(mist);
    // Must follow the stop, so that the record's entry does not go on showing the mist.
    ShowMistSlot(*d, mist);
}

std::shared_ptr<GalaxyAuraRenderObject::State> GalaxyAuraRenderObject::GetState(AvatarRenderData* d) const
{
    // Keyed by m_itemId. The pointer is not tested here, so callers must rule out null first, as
    // UpdateEffects and OnUnequip do.
    return d->GetOrCreateState<State>(m_itemId);
}
