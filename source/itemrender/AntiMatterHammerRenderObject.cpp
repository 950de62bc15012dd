/*
 * Adds particle-sheet effects on top of the inherited hammer drawing. RenderFront does the work at
 * each draw: it finds the hammer's head from the arm angle, then draws the sparkle, spin and air
 * glow there and starts the blorb and landing bursts. The timers and the airborne flag sit in the
 * avatar's record and advance only as these methods run. IsCustomAnimationVisible gates the
 * drawing and both spawn methods, and its success is what lets them use the record without a null
 * test.
 */
#include "itemrender/AntiMatterHammerRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kHammerBlorb = 453;
constexpr int32_t kHammerLandingUpper = 454;
constexpr int32_t kHammerLandingLower = 455;
constexpr int32_t kHammerLandingDust = 97;
constexpr int32_t kHammerSeatSilhouette = 1604;
constexpr ItemCell kHammerSpinCell{11, 9};
constexpr ItemCell kHammerAirGlowCell{15, 8};
constexpr float kHammerPi = 3.1415927f;

}  // namespace

AntiMatterHammerRenderObject::AntiMatterHammerRenderObject() : CustomAnimatedRenderObject(kSlotHand, 9954)
{
    m_squashStretch = false;
    m_blendMode = Surface::kBlendPremultipliedAlpha;
    Init();
}

void AntiMatterHammerRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    ResetDrawOptions();
    // Assigned after ResetDrawOptions so that additive is the mode that stands when the particle
    // sheet receives it just below.
    m_blendMode = Surface::kBlendAdditive;
    m_customSurface = LoadItemSheet("game/particles5.hxtex");
    if (m_customSurface)
        m_customSurface->SetBlendingMode(m_blendMode);
}

bool AntiMatterHammerRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !IsVisible())
        return false;
    // The tile is looked up only for a seated avatar, so foreground 1604 hides the effects while
    // sitting on it but not while standing there.
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    return !(seat && seat->GetVisibleForeground() == kHammerSeatSilhouette);
}

void AntiMatterHammerRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    if (!IsCustomAnimationVisible())
        return;
    CustomAnimatedRenderObject::RenderFront(x, y, tint);
    AvatarRenderData& d = *m_pAvatarRenderData;
    const auto draw = [this](ItemCell cell, CL_Vec2<float> offset, float rotation, float alpha) {
        DrawFrameAtAvatar(m_customSurface, cell, offset, alpha, ItemColor::kWhite, rotation, {1.0f, 1.0f}, 1, false,
                          false);
    };
    // The timer grows by the frame time and is tested against a fresh random threshold at each
    // draw, so gaps between sparkles vary and end soon after 0.8 s at the latest.
    float sparkle = d.m_ambuLanceValue + ItemClock::DeltaSeconds();
    const float threshold = RandomRangeFloat(0.1f, 0.8f);
    const float a = (360.0f - std::fabs(d.m_frontArmAngle)) * kHammerPi / 180.0f;
    // Turns the point (24, 8) with the arm around (-8, -16). An arm angle of 0 puts the head at
    // (16, -8), and 90 puts it at (-16, 8).
    CL_Vec2<float> head{std::cos(a) * 24.0f + std::sin(a) * 8.0f - 8.0f, std::cos(a) * 8.0f - 16.0f - std::sin(a) * 24.0f};
    const bool airborne = d.m_velocity.y != 0.0f && !d.m_jumpSeen;
    // Replaces the height from the arm angle before anything is drawn, so the sparkle, spin, blorb
    // and air glow all use the airborne height.
    if (airborne)
        head.y = 11.0f;
    if (sparkle > threshold) {
        draw({RandomRangeInt(6, 9), 9}, head, 0.0f, 1.0f);
        sparkle = 0.0f;
    }
    d.m_ambuLanceValue = sparkle;
    if (d.m_animState == kAnimPunch) {
        // One degree per millisecond, a full turn every 360 ms, with the sign flipped when facing
        // left.
        const float spin = static_cast<float>(ItemClock::Now() % 360);
        draw(kHammerSpinCell, head, d.m_facingLeft ? -spin : spin, 0.75f);
        SpawnBlorb(head.x, head.y, 0.3f);
    }
    if (airborne) {
        // The absolute pulse is halved and raised by 0.5, so the glow never drops below half
        // opacity.
        draw(kHammerAirGlowCell, {head.x, head.y - 4.0f}, 0.0f, std::fabs(ItemClock::PulseSystem(500)) * 0.5f + 0.5f);
        d.m_antiMatterHammerFlag = 1;
    }
    // The flag remembers the airborne draw until vertical speed is 0 again. Clearing it keeps the
    // burst to one per landing.
    if (d.m_antiMatterHammerFlag && d.m_velocity.y == 0.0f) {
        SpawnLandingBurst(0.0f, -32.0f);
        d.m_antiMatterHammerFlag = 0;
    }
}

void AntiMatterHammerRenderObject::SpawnBlorb(float x, float y, float period)
{
    if (!IsCustomAnimationVisible())
        return;
    AvatarRenderData& d = *m_pAvatarRenderData;
    // The timer lives in the record and steps only when this is called, so with RenderFront as the
    // caller it stands still between punches.
    if (!StepInterval(d.m_antiMatterHammerValue, period, ItemClock::DeltaSeconds()))
        return;
    const CL_Vec2<float> p = LocalToScreen(x, y);
    if (ParticleEmitter* blorb = StartBurst(EmitterOwnerFor(d), kHammerBlorb, p, 0.0f)) {
        blorb->m_vars.m_cell = {RandomRangeInt(9, 11), 9};
        blorb->m_vars.m_targetPos = d.m_targetPos;
        PlaySoundAt(p, "audio/blorb.wav");
    }
}

// Chains two bursts and a dust effect, each placed from the one before. With y = -32 the first
// starts at local -9.6 and aims 14.4 higher, where the second starts and aims another 14.4 higher.
// If either burst can't start, the rest is skipped.
void AntiMatterHammerRenderObject::SpawnLandingBurst(float x, float y)
{
    if (!IsCustomAnimationVisible())
        return;
    const CL_Vec2<float> p = LocalToScreen(x, y * 0.3f);
    const EmitterOwner owner = EmitterOwnerFor(*m_pAvatarRenderData);
    ParticleEmitter* upper = StartBurst(owner, kHammerLandingUpper, p, 0.0f);
    if (!upper)
        return;
    upper->m_vars.m_cell = {3, 3};
    upper->m_vars.m_targetPos = {p.x, p.y + y * 0.45f};
    const CL_Vec2<float> q{p.x, p.y + y * 0.45f};
    ParticleEmitter* lower = StartBurst(owner, kHammerLandingLower, q, 0.0f);
    if (!lower)
        return;
    lower->m_vars.m_cell = {3, 3};
    lower->m_vars.m_targetPos = {q.x, q.y + y * 0.45f};
    const Tile* below = m_pAvatarRenderData->GetTileBelowCenter();
    // The dust effect receives the foreground id of the tile below, or 0 when there is no tile.
    const float ground = below ? static_cast<float>(below->GetVisibleForeground()) : 0.0f;
    if (ParticleManager* particles = ItemParticles())
        particles->SpawnEffect(kHammerLandingDust, q.x, q.y, 0.0f, ground, 0.0f, 0);
}
