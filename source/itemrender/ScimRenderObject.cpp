/*
 * Animates a hand item whose blade is drawn when the avatar gets active and put back after a rest,
 * and aims an effect during the punch. Update keeps two start ticks on the avatar, of which at
 * most one is nonzero, and ScimFrame turns them into a frame. Init sets how many leading frames
 * belong to the draw; the remaining ones loop. UpdateEffects uses neither the ticks nor the frame.
 */
#include "itemrender/ScimRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kFirstScim = 9116;
constexpr int32_t kFirstScimAimEffect = 278;
constexpr int32_t kScimTipSparkle = 285;
constexpr int32_t kScimTipSparkleChance = 50;
// The worn-object flag that keeps the scim's effects off.
constexpr uint32_t kScimEffectsOffFlag = 0x1;
constexpr float kScimAimLift = 16.0f;

// The frame of the scim for an avatar that started moving at `moveStart` or came to rest at
// `restStart`, at tick `now`: the draw frames forward, then the loop frames (taken one period
// ahead), looping on through the rest delay, then the draw frames backward.
int64_t ScimFrame(const ScimRenderObject& scim, int64_t now, int64_t moveStart, int64_t restStart)
{
    const int64_t n = scim.m_frameCount;
    const int64_t d = scim.m_drawFrameCount;
    const int64_t p = NonZeroPeriod(scim.m_framePeriod);
    const int64_t loops = n - d;
    // A list without loop frames holds its last frame in place of the loop.
    auto loop = [&](int64_t step) { return loops > 0 ? d + step % loops : n - 1; };
    // With 6 frames, 4 of them draw frames, and a period of 100 ms, 250 ms of movement gives frame
    // 2. At 400 ms the loop takes over with step 5, which is 4 + 5 % 2 = 5, and at 500 ms it shows
    // frame 4.
    if (moveStart != 0) {
        const int64_t moving = now - moveStart;
        if (moving < d * p)
            return std::min(moving / p, d);
        return loop((moving + p) / p);
    }
    if (restStart != 0 && now - restStart <= scim.m_restDelayMs)
        return loop((now + p) / p);
    // Counts down from the first loop frame once the delay is over: with 4 draw frames and 100 ms,
    // 2300 ms of rest gives 4 - 3 = 1. The result goes on below zero as the rest lasts, so the
    // caller has to clamp it.
    return d - (now - (restStart + scim.m_restDelayMs)) / p;
}

}  // namespace

ScimRenderObject::ScimRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHand, itemId) {}

void ScimRenderObject::Init()
{
    // The second list is read only for its length, and only after the record has filled it. If
    // that fails the count stays 0, and the item loops from its first frame with no draw phase.
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true}))
        m_drawFrameCount = static_cast<int32_t>(m_secondFrames.size());
    GenericAvatarRenderObject::Init();
}

void ScimRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    const bool atRest = d->m_animState == kAnimStand && d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f &&
                        d->m_onGround;
    if (atRest) {
        // The tick is taken only on entering the phase, since 0 means that the phase is not
        // running. Writing it on each update would keep the elapsed time at zero.
        if (d->m_scimValue2 == 0)
            d->m_scimValue2 = static_cast<int32_t>(now);
        d->m_scimValue1 = 0;
    } else {
        d->m_scimValue2 = 0;
        if (d->m_scimValue1 == 0)
            d->m_scimValue1 = static_cast<int32_t>(now);
    }
    if (!(m_flags & kGenericAnimateFrames))
        return;
    if (m_frameCount == 0)
        m_frameCount = static_cast<uint32_t>(m_frames.size());
    // An item with this flag stays on its first frame until the glide is in use. The start ticks
    // above are kept up all the same.
    if ((m_flags & kGenericAnimateWhileGliding) && !d->m_itemGlideUsed) {
        m_frame = 0;
        return;
    }
    // The ticks are stored signed, and the cast back to unsigned restores large ones: 3000000000
    // is held as -1294967296 and comes out unchanged. The subtraction is then done in 64 bits.
    const int64_t frame = ScimFrame(*this, static_cast<uint32_t>(now), static_cast<uint32_t>(d->m_scimValue1),
                                    static_cast<uint32_t>(d->m_scimValue2));
    const int64_t last = std::max<int64_t>(static_cast<int64_t>(m_frameCount) - 1, 0);
    m_frame = static_cast<int32_t>(std::clamp<int64_t>(frame, 0, last));
}

void ScimRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || (d->GetWornObjectFlags() & kScimEffectsOffFlag) || IsPlainForm(*d))
        return;
    // Item numbers go up by two and effects by one, so 9116 gives 278 and 9122 gives 281.
    const int32_t effect = (m_itemId - kFirstScim) / 2 + kFirstScimAimEffect;
    const CL_Vec2<float> shoulder{d->m_pos.x, d->m_pos.y - kScimAimLift * d->m_scale.y};
    const float aim = AngleBetweenPointsDeg(d->m_targetPos, shoulder);
    ParticleEmitter& emitter = GetParticles();
    if (d->m_animState == kAnimPunch) {
        // Set up only if the effect is not running yet, so a long punch does not restart it on
        // each call.
        if (!IsRunningEffect(emitter, effect))
            emitter.Setup(effect, d->m_pos, aim, false);
    } else if (emitter.m_bActive) {
        StopEmitter(emitter);
    }
    // Refreshed on an effect already running as well, so it keeps turning with the target. A
    // negative x scale mirrors it for an avatar facing left.
    emitter.m_vars.m_value = aim;
    emitter.m_vars.m_scale = {d->m_facingLeft ? -d->m_scale.x : d->m_scale.x, d->m_scale.y};
    if (d->m_animState != kAnimStand || RandomInt(kScimTipSparkleChance) != 0)
        return;
    const CL_Vec2<float> tip = ComputeRotatedArmOffsetEx(d->m_pos, d->m_renderOffset, d->m_facingLeft != 0,
                                                         d->m_frontArmAngle, d->m_scale, true, 6.0f, 14.0f, true,
                                                         -7.0f, -12.0f);
    if (ParticleEmitter* sparkle = StartBurst(EmitterOwnerFor(*d), kScimTipSparkle, tip, d->m_frontArmAngle))
        sparkle->m_vars.m_scale = d->m_scale;
}
