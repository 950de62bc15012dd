/*
 * Gives a hand-held staff its particle bursts, its punching arm pose and its effect on hit tiles.
 * UpdateEffects works out the staff's tip and feeds it to Bursts, once for punches and once for
 * idling, each with its own timer in the per-avatar State. Update turns the arms while a punch
 * lasts. IsCustomAnimationVisible gates both paths, and the entry points that receive an avatar
 * store it first because the helpers read it from the member.
 */
#include "itemrender/StaffOfDeepestWinterRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ArmTip.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr int32_t kWinterItem = 10406;
constexpr int32_t kWinterBlendMode = 2;
// A punch of this effect takes the staff's effects away.
constexpr uint32_t kWinterHidingPunchEffect = 167;
constexpr float kWinterPi = 3.1415927f;
constexpr float kWinterTipReach = 24.0f;
constexpr float kWinterPunchLift = 24.0f;
constexpr float kWinterBackArmTarget = 0.0f;
constexpr float kWinterFrontArmTarget = 270.0f;
constexpr float kWinterBackArmRate = 900.0f;
constexpr float kWinterFrontArmRate = 1800.0f;
constexpr float kWinterPunchInterval = 0.025f;
constexpr float kWinterIdleInterval = 0.05f;
// Seated on this seat the idle bursts stop.
constexpr uint16_t kWinterQuietSeat = 1604;
constexpr int32_t kWinterTileHitTypes[] = {572, 573};

}  // namespace

StaffOfDeepestWinterRenderObject::StaffOfDeepestWinterRenderObject()
    : CustomAnimatedRenderObject(kSlotHand, kWinterItem)
{
    m_blendMode = kWinterBlendMode;
    Init();
}

std::shared_ptr<StaffOfDeepestWinterRenderObject::State> StaffOfDeepestWinterRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void StaffOfDeepestWinterRenderObject::Init()
{
    ResetDrawOptions();
    // The hand layer draws the staff from the item's own sheet.
    GenericAvatarRenderObject::Init();
    m_pParticleSheet = LoadItemSheet("game/particles6.hxtex");
}

bool StaffOfDeepestWinterRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !IsPlainForm(*d) && IsVisible() && d->m_punchEffectId != kWinterHidingPunchEffect;
}

void StaffOfDeepestWinterRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible() || d->m_animState != kAnimPunch)
        return;
    // The step grows with the frame time, so the swing keeps its speed at any frame rate. A frame
    // delta of 0.02 gives the back arm 18 degrees and the front arm 36.
    TurnAngleTowards(&d->m_backArmAngle, kWinterBackArmTarget, d->m_frameDelta * kWinterBackArmRate);
    TurnAngleTowards(&d->m_frontArmAngle, kWinterFrontArmTarget, d->m_frameDelta * kWinterFrontArmRate);
}

void StaffOfDeepestWinterRenderObject::Bursts(CL_Vec2<float> point, float interval, const std::vector<int32_t>& types,
                                              float& timer)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    // A call either runs the timer on or fires. With 0.016 s frames and an interval of 0.025 the
    // timer reads 0, 0.016 and 0.032, so the third call fires.
    if (timer < interval) {
        timer += ItemClock::DeltaSeconds();
        return;
    }
    for (const int32_t type : types) {
        // A type whose emitter could not be started is skipped, and the others still get the
        // avatar's target and scale.
        if (ParticleEmitter* emitter = StartBurst(EmitterOwnerFor(*d), type, point, 0.0f)) {
            emitter->m_vars.m_targetPos = d->m_targetPos;
            emitter->m_vars.m_scale = d->m_scale;
        }
    }
    // Time beyond the interval is dropped, not carried over, so a long frame leads to one burst
    // and not to a run of them.
    timer = 0.0f;
}

void StaffOfDeepestWinterRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Must come before the visibility test, which looks at the stored avatar and not at `d`.
    m_pAvatarRenderData = d;
    if (!d || !IsCustomAnimationVisible())
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const float th = (360.0f - std::fabs(d->m_frontArmAngle)) * kWinterPi / 180.0f;
    const float c = std::cos(th);
    const float s = std::sin(th);
    // The point lies 24 along the arm and 8 across it, from a shoulder 8 left and 16 up. At arm
    // angle 0 the cosine is 1 and the sine 0, which gives (16, -8) before the render offset.
    CL_Vec2<float> tip = LocalToScreen(kWinterTipReach * c + 8.0f * s - 8.0f + d->m_renderOffset.x,
                                       8.0f * c - 16.0f - kWinterTipReach * s + d->m_renderOffset.y);
    // A punch replaces the tip, and the idle bursts below then use the new point too, so both
    // kinds can fire during one punch.
    if (d->m_animState == kAnimPunch) {
        tip = PunchTipAboveArm(*d, GetAvatarAnchor(), kWinterPunchLift);
        Bursts(tip, kWinterPunchInterval, m_punchBurstTypes, state->m_itemTimerA);
    }
    // The seat test follows the punch bursts, so the quiet seat silences the idle ones alone.
    // Their timer stands still meanwhile.
    const Tile* seat = d->m_isSeated ? SeatTile(*d) : nullptr;
    if (seat && seat->GetVisibleForeground() == kWinterQuietSeat)
        return;
    Bursts(tip, kWinterIdleInterval, m_idleBurstTypes, state->m_itemTimerB);
}

void StaffOfDeepestWinterRenderObject::OnTileHit(Tile* tile, AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    PlayTileHitEffect(tile);
}

void StaffOfDeepestWinterRenderObject::PlayTileHitEffect(Tile* tile)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // This path makes its own plain-form and punch-effect tests and does not ask
    // IsCustomAnimationVisible.
    if (!tile || !d || !ItemParticles() || IsPlainForm(*d) || d->m_punchEffectId == kWinterHidingPunchEffect)
        return;
    for (const int32_t type : kWinterTileHitTypes)
        StartItemEmitter(EmitterOwnerFor(*d), type, tile->GetCenterPos(), 0.0f);
}
