/*
 * Turns the avatar's movement into an emitter effect, a short squash of the boots and a falling
 * pose. UpdateRocketEmitter, called from both UpdateEffects and RenderBehind, tells walking,
 * jumping and double jumping apart and requests the squash; Update then plays the squash and sets
 * the pose. They communicate through the record: flag 1 says a take-off may be answered, flag 3
 * that a squash is running, and flag 2 that its start time has been taken.
 */
#include "itemrender/AcmeRocketRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kRocketFlame = 349;
constexpr int32_t kRocketPuff = 348;
constexpr float kRocketPuffEveryMs = 1000.0f;
constexpr float kRocketArmTurnPerSecond = 900.0f;

// The air state alone is an ordinary jump or fall; the net avatar must also have counted two air
// jumps or more. Without a net avatar the answer is false.
bool IsDoubleJumping(const AvatarRenderData& d)
{
    return d.m_animState == kAnimAir && d.m_pNetAvatar && d.m_pNetAvatar->m_airJumps >= 2;
}

}  // namespace

AcmeRocketRenderObject::AcmeRocketRenderObject() : GenericAvatarRenderObject(kSlotFeet, 9470) {}

void AcmeRocketRenderObject::Init()
{
    m_clothingSlot = kSlotFeet;
    m_squashMS = 200;
}

bool AcmeRocketRenderObject::ReplacesDefaultLayer(int32_t slot) { return slot != kSlotFeet; }

void AcmeRocketRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Touching the ground arms flag 1, so the next airborne pass of UpdateRocketEmitter requests a
    // squash.
    if (d->m_onGround)
        d->m_acmeRocketFlag1 = 1;
    if (d->m_acmeRocketFlag3)
        UpdateSquash();
    UpdateFallPose();
}

void AcmeRocketRenderObject::UpdateSquash()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const float now = static_cast<float>(ItemClock::Now());
    // The first update after a request takes the start time; later ones keep it, otherwise the
    // squash would never advance.
    if (!d.m_acmeRocketFlag2) {
        d.m_acmeRocketValue1 = now;
        d.m_acmeRocketFlag2 = 1;
    }
    // Clamped because a negative float must not be converted to an unsigned value.
    const float elapsed = std::max(0.0f, now - d.m_acmeRocketValue1);
    const uint32_t period = static_cast<uint32_t>(2 * std::max(m_squashMS, 0));
    // With 200 ms the pulse period is 400 ms. A pulse of 0 leaves the width at 1.0 and a pulse of
    // 1 narrows it to 0.75.
    d.m_feetShrink = 1.0f - 0.25f * ItemClock::Pulse(period, static_cast<uint32_t>(elapsed));
    // Past m_squashMS the width is put back to exactly 1, replacing the value just computed, and
    // clearing flag 3 stops further calls from Update.
    if (now - static_cast<float>(m_squashMS) > d.m_acmeRocketValue1) {
        d.m_feetShrink = 1.0f;
        d.m_acmeRocketFlag3 = 0;
    }
}

void AcmeRocketRenderObject::UpdateFallPose()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    if (!IsDoubleJumping(d))
        return;
    // Until the avatar moves downward only the state value is set; the arms and face are left
    // alone.
    if (d.m_velocity.y <= 0.0f) {
        d.m_netState = 8;
        return;
    }
    d.m_faceFrame = 11;
    // The turn follows elapsed time, not the frame count: a delta of 0.02 s gives 18 degrees, so a
    // half turn takes 0.2 s.
    const float step = d.m_frameDelta * kRocketArmTurnPerSecond;
    TurnAngleTowards(&d.m_backArmAngle, 180.0f, step);
    TurnAngleTowards(&d.m_frontArmAngle, 180.0f, step);
}

void AcmeRocketRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                           bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (d)
        UpdateRocketEmitter();
}

void AcmeRocketRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    GenericAvatarRenderObject::RenderBehind(x, y, tint);
    if (m_pAvatarRenderData)
        UpdateRocketEmitter();
}

// Leaves a flame that is already running untouched, so calling this on every pass does not restart
// it.
void AcmeRocketRenderObject::EnsureFlame(bool wasActive, ParticleEmitter& emitter, float direction)
{
    if (!wasActive)
        emitter.Setup(kRocketFlame, {}, direction, false);
    if (emitter.m_vars.m_effectType != kRocketFlame)
        emitter.Setup(kRocketFlame, {}, direction, false);
}

void AcmeRocketRenderObject::UpdateRocketEmitter()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    ParticleEmitter& emitter = GetParticles();
    // Read before anything below stops or sets up the emitter, since the branches need the state
    // from the start of the pass.
    const bool wasActive = emitter.m_bActive;
    const bool doubleJump = IsDoubleJumping(d);
    const bool walking = d.m_velocity.y == 0.0f && d.m_velocity.x != 0.0f && d.m_onGround;
    const bool inAir = d.m_animState == kAnimAir;
    // Hidden, or standing still on the ground: the emitter stops and the flags stay as they are.
    if (IsItemHidden(d, kHidePlainForm | kHideDying | kHideSleeping | kHideInWater) ||
        (!walking && !doubleJump && !inAir)) {
        if (wasActive)
            StopEmitter(emitter);
        return;
    }
    const float direction = d.m_facingLeft ? 1.0f : -1.0f;
    // Clearing flag 2 makes UpdateSquash take a new start time, so a request during a running
    // squash starts it over.
    const auto requestSquash = [&d] {
        d.m_acmeRocketFlag2 = 0;
        d.m_acmeRocketFlag3 = 1;
    };
    // First jump, or a fall. Clearing flag 1 keeps later passes from requesting the squash again
    // and opens the double-jump branch below.
    if (inAir && !doubleJump) {
        if (d.m_acmeRocketFlag1)
            requestSquash();
        EnsureFlame(wasActive, emitter, direction);
        d.m_acmeRocketFlag1 = 0;
        return;
    }
    // Flag 1 is clear only after a pass through the branch above; setting it here lets one double
    // jump request one squash.
    if (doubleJump && !d.m_acmeRocketFlag1) {
        StopEmitter(emitter);
        EnsureFlame(wasActive, emitter, direction);
        d.m_acmeRocketFlag1 = 1;
        requestSquash();
        return;
    }
    if (walking) {
        int32_t type = kRocketPuff;
        const float now = static_cast<float>(ItemClock::Now());
        // Once more than 1000 ms have passed, one pass switches the walking puff to the flame.
        // With the last tick at 3900 and now at 5000, 4000 > 3900 holds and the tick becomes 5000;
        // the next pass goes back to the puff.
        if (now - kRocketPuffEveryMs > d.m_acmeRocketTick) {
            d.m_acmeRocketTick = now;
            type = kRocketFlame;
        }
        // Set up again only when the type changes or the emitter was idle, so a steady walk does
        // not restart it.
        if (!wasActive || emitter.m_vars.m_effectType != type) {
            StopEmitter(emitter);
            emitter.Setup(type, {}, direction, false);
        }
        emitter.m_vars.m_scale = d.m_scale;
    } else {
        StopEmitter(emitter);
    }
    d.m_acmeRocketFlag1 = 1;
}

void AcmeRocketRenderObject::OnUnequip(AvatarRenderData* d)
{
    // GetParticles takes no avatar argument, so the current record is switched to this one before
    // the emitter is asked for.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
