// The "/dance" emote: the plain dance's beats, swinging arms and bouncing legs, and the timed end that
// punch effects set for instrument play.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// Stores an absolute tick, ms from now, which CheckDanceEnd compares with the same clock. A stored
// 0 stands for no timed end.
void AvatarRenderData::SetDanceEndTick(uint32_t ms)
{
    m_danceEndTick = static_cast<int32_t>(GetAvatarHost().GetNowTick() + ms);
}

void AvatarRenderData::CheckDanceEnd()
{
    if (m_danceEndTick == 0)
        return;
    const int32_t now = static_cast<int32_t>(GetAvatarHost().GetNowTick());
    // The dance lasts through the end tick itself: with an end of 5000 it still runs at 5000 and
    // stops at 5001. Clearing the tick keeps later calls from forcing the stand state again.
    if (m_danceEndTick - now < 0) {
        m_animState = kAnimStand;
        m_danceEndTick = 0;
    }
}

void AvatarRenderData::UpdateDanceEmote()
{
    // Moving faster than 10 on either axis cancels the emote before any pose or timer is touched.
    if (std::fabs(m_velocity.x) > 10 || std::fabs(m_velocity.y) > 10) {
        StartWalk();
        return;
    }
    const uint16_t* clothes = GetClothes(true);
    // A true return means the instrument has handled this frame, so the plain dance must not move
    // the arms as well.
    if (!PlayHandInstrument(clothes[kSlotHand], false))
        RunPlainDance(clothes);
    // Runs last so that it overrides any leg movement made above; the leg targets are left alone.
    if (clothes[kSlotFeet] == 10390)
        m_backLegOffset = m_frontLegOffset = 0;
}

void AvatarRenderData::RunPlainDance(const uint16_t* clothes)
{
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t back = clothes[kSlotBack];
    m_animTime += m_frameDelta;
    m_faceFrame = 8;
    NoteDanceMusicSource(false);
    TurnTowardTarget(m_animStep >= 2, false);

    const bool oddBeat = m_animStep == 1 || m_animStep == 3;
    // Each beat swings the arms between two angles, 45 and 315 on odd steps, 135 and 225 on even
    // ones, with m_animSubStep choosing the end.
    const float target = oddBeat ? (m_animSubStep ? 315.0f : 45.0f) : (m_animSubStep ? 225.0f : 135.0f);
    const float away = ArcDistanceDegrees(m_backArmAngle, target);
    // The faster rate applies only strictly between 90 and 180 degrees: an arc of 120 turns at
    // 1000 degrees a second, one of exactly 90 at 560.
    const float rate = away > 90 && away < 180 ? 1000.0f : 560.0f;
    TurnAngleTowards(&m_backArmAngle, target, rate * m_frameDelta);
    // The front arm mirrors the back one: 45 on the back arm is 315 on the front.
    TurnAngleTowards(&m_frontArmAngle, 360 - target, rate * m_frameDelta);
    MoveLegsTowardTargets(10 * m_frameDelta);

    // Arriving within a degree reverses the swing, apart from the beat timer, so one beat can hold
    // several swings. The effect fires once per arrival.
    if (ArcDistanceDegrees(m_backArmAngle, target) <= 1) {
        m_animSubStep = m_animSubStep ? 0 : 1;
        ParticleManager* particles = GetWorldParticleManager();
        if (particles && (hand == 3300 || back == 7670)) {
            const CL_Vec2<float> at = hand == 3300 ? CL_Vec2<float>(m_pos.x + 12, m_pos.y - 6)
                                                   : CL_Vec2<float>(m_pos.x, m_pos.y - 32 + 4 * SinPulseSystem(1000));
            // Drawn in its own statement because C++ does not fix the order in which arguments are
            // evaluated.
            const float angle = RandomRangeFloat(0, 360);
            particles->SpawnEffect(163, at.x, at.y, angle, RandomRangeFloat(10, 100), 0, 0);
        }
    }
    // The exact comparison needs MoveLegsTowardTargets to land on the target itself; if it stopped
    // short, the legs would never reverse.
    if (m_backLegOffset == m_backLegTarget) {
        const bool down = m_backLegTarget != -2;
        m_backLegTarget = down ? -2.0f : 1.0f;
        if (hand == 3594) {
            // Going down on an odd beat or up on an even one gives the clatter; the other two
            // cases give the item's sound.
            const bool clatter = down == oddBeat;
            const std::string sound = clatter ? std::string("audio/clatter2.wav") : GetAvatarHost().GetItemSound(3594);
            if (!sound.empty())
                GetAvatarHost().PlayPositionedSound(m_pos, sound);
        }
    }
    m_frontLegOffset = m_backLegOffset;
    m_frontLegTarget = m_backLegTarget;
    // Loops so that a long frame loses no beats: a time of 2.5 advances two steps and keeps 0.5.
    while (m_animTime >= 1) {
        m_animTime -= 1;
        m_animStep = static_cast<uint8_t>((m_animStep + 1) % 4);
    }
}

void AvatarRenderData::PlayHand3594BeatSound(bool itemSound)
{
    const std::string sound = itemSound ? GetAvatarHost().GetItemSound(3594) : std::string("audio/clatter2.wav");
    if (!sound.empty())
        GetAvatarHost().PlayPositionedSound(m_pos, sound);
}

// Pairs sounds and steps the opposite way to RunPlainDance: on an even step, going up plays the
// item's sound and going down the clatter. The front leg copies the back one, so both feet move
// together.
void AvatarRenderData::BounceDanceLegs()
{
    if (m_backLegOffset == m_backLegTarget) {
        const bool up = m_backLegTarget == -2;
        m_backLegTarget = up ? 1.0f : -2.0f;
        const bool evenStep = m_animStep % 2 == 0;
        PlayHand3594Beat(up ? evenStep : !evenStep);
    }
    m_frontLegOffset = m_backLegOffset;
    m_frontLegTarget = m_backLegTarget;
}

void AvatarRenderData::PlayHand3594Beat(bool itemSound)
{
    if (GetClothes(true)[kSlotHand] == 3594)
        PlayHand3594BeatSound(itemSound);
}

void AvatarRenderData::EmitFeet6780Sparkle()
{
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles || GetClothes(true)[kSlotFeet] != 6780)
        return;
    const float angle = RandomRangeFloat(0, 360);
    particles->SpawnEffect(163, m_pos.x, m_pos.y, angle, RandomRangeFloat(10, 100), 0, 0);
}

// At most one effect per call, with hand before feet before back. The given position, angle and
// value are used only for hand item 3300; the others pick their own.
void AvatarRenderData::EmitBeatEffect(CL_Vec2<float> at, float angle, float value)
{
    ParticleManager* particles = GetWorldParticleManager();
    const uint16_t* clothes = GetClothes(true);
    if (!particles)
        return;
    // In the second dance, feet item 6780 is passed over here, so the back item gets its turn.
    if (clothes[kSlotHand] == 3300) {
        particles->SpawnEffect(163, at.x, at.y, angle, value, 0, 0);
    } else if (clothes[kSlotFeet] == 6780 && m_animState != kAnimDance2) {
        EmitFeet6780Sparkle();
    } else if (clothes[kSlotBack] == 7670) {
        const float randomAngle = RandomRangeFloat(0, 360);
        particles->SpawnEffect(163, m_pos.x, m_pos.y - 32 + 4 * SinPulseSystem(1000), randomAngle,
                               RandomRangeFloat(10, 100), 0, 0);
    }
}

void AvatarRenderData::UpdateDabEmote()
{
    if (std::fabs(m_velocity.x) > 10 || std::fabs(m_velocity.y) > 10) {
        StartWalk();
        return;
    }
    m_animTime += m_frameDelta;
    // Steps 1 and 3 hold the pose, facing opposite ways; steps 0 and 2 lower the arms and keep the
    // last facing.
    const bool posing = m_animStep == 1 || m_animStep == 3;
    m_faceFrame = posing ? 17 : 8;
    NoteDanceMusicSource(true);
    if (m_animStep == 1)
        TurnTowardTarget(false, false);
    else if (m_animStep == 3)
        TurnTowardTarget(true, false);
    const float back = posing ? 100.0f : 0.0f;
    const float front = posing ? 135.0f : 0.0f;
    const float difference = std::fabs(back - m_backArmAngle);
    // From rest to pose the gap is 100, so the back arm starts at 1000 degrees a second and drops
    // to 560 once 90 or less remain.
    const float rate = (difference > 90 && difference < 180 ? 1000.0f : 560.0f) * m_frameDelta;
    TurnAngleTowards(&m_backArmAngle, back, rate);
    TurnAngleTowards(&m_frontArmAngle, front, rate);
    MoveLegsTowardTargets(10 * m_frameDelta);
    if (posing) {
        // The random test thins the sparkle, which would otherwise appear on every frame while the
        // arm is held.
        if (m_backArmAngle >= 99 && m_backArmAngle <= 101 && RandomInt(8) == 0)
            EmitFeet6780Sparkle();
        m_frontLegOffset = m_backLegOffset;
        m_frontLegTarget = m_backLegTarget;
    } else {
        BounceDanceLegs();
    }
    // Face item 9660 is the dab's music whatever else played.
    if (GetClothes(true)[kSlotFace] == 9660)
        NoteMusicSource(9660);
    // Advances at most one step a frame, and the remainder carries over.
    if (m_animTime >= 1) {
        m_animTime -= 1;
        m_animStep = static_cast<uint8_t>(m_animStep + 1 > 3 ? 0 : m_animStep + 1);
    }
}

void AvatarRenderData::UpdateDance2Emote()
{
    if (std::fabs(m_velocity.x) > 10 || std::fabs(m_velocity.y) > 10) {
        StartWalk();
        return;
    }
    if (PlayDance2Instrument())
        return;
    m_animTime += m_frameDelta;
    m_faceFrame = 8;
    NoteDanceMusicSource(true);
    const uint8_t step = m_animStep;
    // Set steps snap the arms at once. Steps 0 and 5 therefore pass in the same frame, while 4 and
    // 9 hold until the timer reaches 0.1.
    const bool setStep = step == 0 || step == 4 || step == 5 || step == 9;
    const bool waitStep = step == 4 || step == 9;
    TurnTowardTarget(step <= 4, false);
    constexpr std::array<float, 10> kDance2Arms{315, 45, 315, 45, 45, 315, 45, 315, 45, 45};
    // The bounds test protects the table should the dance begin with a step above 9; the wrap at
    // the end then resets it.
    const float target = step < kDance2Arms.size() ? kDance2Arms[step] : 0.0f;
    if (setStep) {
        m_backArmAngle = m_frontArmAngle = target;
    } else {
        TurnAngleTowards(&m_backArmAngle, target, 256 * m_frameDelta);
        TurnAngleTowards(&m_frontArmAngle, target, 256 * m_frameDelta);
    }
    // The effect is outside the wait test, so it is also requested on each frame of a held step.
    if (ArcDistanceDegrees(m_backArmAngle, target) <= 1) {
        if (!waitStep || m_animTime >= 0.1f)
            ++m_animStep;
        const float value = RandomRangeFloat(10, 100);
        const float angle = RandomRangeFloat(0, 360);
        EmitBeatEffect({m_pos.x + 12, m_pos.y - 6}, angle, value);
    }
    if (!setStep)
        MoveLegsTowardTargets(10 * m_frameDelta);
    // Runs after the step may have advanced, so the choice of beat sound follows the new step.
    BounceDanceLegs();
    // Must follow the wait test above, which reads the timer before this takes 0.1 off.
    if (m_animTime >= 0.1f)
        m_animTime -= 0.1f;
    if (m_animStep > 9)
        m_animStep = 0;
}
