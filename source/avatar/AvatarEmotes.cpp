// The emotes players type and the gestures the server starts: one skeleton (walk away when pushed,
// face, arms and legs toward their targets, head bob, end) with one row of numbers per animation
// state, and the details that some of them add.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Advances an emote by one frame: each update method turns the arms and legs toward targets, sets
// the face and head bob, and puts the avatar back to kAnimStand when the emote is over. Emotes
// with a row in the table run through RunEmoteRow, some inside a method that adds steps of its
// own; the others repeat the same pattern with their own numbers. Progress is kept between frames
// in m_animTime, m_animAuxTime, m_animStep and m_animSubStep. What these four mean differs from
// emote to emote, and the methods carry on from whatever values they hold on entry.
enum class EmoteBob : uint8_t { None, Nod, Shake };

// The numbers of one emote: its face, the arm targets and rates, the leg rate, its head bob, when
// it ends (0 never by time) and whether moving interrupts it. Rows with `detail` add their own step.
struct EmoteRow {
    uint8_t state;
    int32_t face;
    float backTarget;
    // Rates are per second, because RunEmoteRow multiplies them by m_frameDelta: a rate of 180
    // turns the arm 3.6 degrees in a frame of 0.02 s.
    float backRate;
    float frontTarget;
    float frontRate;
    float legRate;
    EmoteBob bob;
    float end;
    bool interrupt;
};

// The arm targets count only for states run by UpdateSimpleEmote. The wave, sleep, omg and aim
// methods pass their own targets, so for them a row supplies just the face, rates, bob, end and
// interrupt flag.
constexpr std::array<EmoteRow, 8> kEmoteRows{{
    {kAnimWave, 8, 0, 180, 225, 720, 0, EmoteBob::None, 2, false},
    {kAnimSleep, 18, 0, 100, 0, 100, 1, EmoteBob::None, 0, true},
    {kAnimYes, 8, 270, 300, 0, 100, 1, EmoteBob::Nod, 3, true},
    {kAnimNo, 17, 290, 300, 0, 100, 1, EmoteBob::Shake, 3, true},
    {kAnimSassy, 17, 270, 300, 0, 100, 1, EmoteBob::Shake, 3, true},
    {kAnimAimTile, 8, 315, 100, 315, 800, 10, EmoteBob::None, 0, false},
    {kAnimRollEyes, 30, -20, 60, 20, 60, 10, EmoteBob::None, 1, true},
    {kAnimOmg, 11, 180, 900, 180, 900, 1, EmoteBob::None, 3, true},
}};

const EmoteRow* FindEmoteRow(uint8_t state)
{
    for (const EmoteRow& row : kEmoteRows) {
        if (row.state == state)
            return &row;
    }
    return nullptr;
}

float AnimMs(float animTime) { return animTime * 1000; }

// Either axis is enough, and a speed of exactly 10 does not count yet, so slight drift leaves an
// emote running.
bool IsPushed(const CL_Vec2<float>& velocity) { return std::fabs(velocity.x) > 10 || std::fabs(velocity.y) > 10; }

}  // namespace

// A disguised avatar emits nothing, and without a particle manager the call does nothing, so
// callers need no checks of their own.
void AvatarRenderData::SpawnEmoteEffect(int32_t effect, CL_Vec2<float> at, float angle, float length)
{
    if (m_disguiseActive)
        return;
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(effect, at.x, at.y, angle, length, 0, 0);
}

void AvatarRenderData::RunEmoteRow(uint8_t state, float backTarget, float frontTarget)
{
    const EmoteRow* row = FindEmoteRow(state);
    if (!row)
        return;
    // Tested before anything is changed, so an interrupted emote leaves its face, angles and time
    // as they were. Callers with further steps must check afterwards whether the state is still
    // theirs.
    if (row->interrupt && IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = static_cast<uint8_t>(row->face);
    m_animTime += m_frameDelta;
    TurnAngleTowards(&m_backArmAngle, backTarget, row->backRate * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, frontTarget, row->frontRate * m_frameDelta);
    MoveLegsTowardTargets(row->legRate * m_frameDelta);
    switch (row->bob) {
    case EmoteBob::Nod: m_headBob = {0, SinPulse(500, static_cast<uint32_t>(AnimMs(m_animTime)))}; break;
    case EmoteBob::Shake: m_headBob = {SinPulse(400, static_cast<uint32_t>(AnimMs(m_animTime))), 0}; break;
    case EmoteBob::None: break;
    }
    // An end of 0 fails the first test, so sleeping and aiming at a tile are never ended by time
    // here.
    if (row->end > 0 && m_animTime >= row->end)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateSimpleEmote()
{
    const EmoteRow* row = FindEmoteRow(m_animState);
    if (row)
        RunEmoteRow(m_animState, row->backTarget, row->frontTarget);
}

void AvatarRenderData::UpdateWaveEmote()
{
    // The arm swings between 225 and 135 degrees, and m_animStep tells which end it is heading
    // for. The step flips within one degree of the target, so the arm need not land on it exactly.
    const float target = m_animStep == 0 ? 225.0f : 135.0f;
    RunEmoteRow(kAnimWave, 0, target);
    if (m_animStep == 0 && m_frontArmAngle >= 224 && m_frontArmAngle <= 226)
        m_animStep = 1;
    else if (m_animStep == 1 && m_frontArmAngle >= 134 && m_frontArmAngle <= 136)
        m_animStep = 0;
    if (m_animTime > 2)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateSleepEmote()
{
    RunEmoteRow(kAnimSleep, 0, 0);
    // RunEmoteRow may have started a walk instead; going on would then put the sleeping face on a
    // walking avatar.
    if (m_animState != kAnimSleep)
        return;
    m_faceFrame = static_cast<uint8_t>(18 + m_animStep);
    // Whole seconds are taken off rather than the timer being zeroed, so the remainder carries
    // over. The face alternates between 18 and 19 each second, and effect 5 appears only on the
    // change to step 1, thus every other second.
    while (m_animTime >= 1) {
        m_animTime -= 1;
        m_animStep = m_animStep ? 0 : 1;
        if (m_animStep == 1) {
            const float side = m_facingLeft ? -8.0f : 8.0f;
            SpawnEmoteEffect(5, {m_pos.x + side + MirrorX(m_bodyDrawOffset.x), m_pos.y - 23 + m_bodyDrawOffset.y},
                             0, m_facingLeft ? 1.0f : 0.0f);
        }
    }
}

void AvatarRenderData::UpdateOmgEmote()
{
    // m_animStep packs a direction and an amount: below 128 it is added to 180, from 128 up the
    // excess is subtracted. Step 10 gives back 190 and front 170; step 138 gives back 170 and
    // front 190.
    const float back = m_animStep < 128 ? 180.0f + m_animStep : 180.0f - (m_animStep - 128);
    RunEmoteRow(kAnimOmg, back, 360 - back);
    m_animAuxTime += m_frameDelta;
    while (m_animAuxTime > 0.06f) {
        m_animAuxTime -= 0.06f;
        // The new step comes from the other half of the range, so each 0.06 s the arms jitter to
        // the opposite side of 180 by a fresh amount of up to 20 degrees.
        m_animStep = static_cast<uint8_t>(m_animStep < 128 ? RandomRangeInt(128, 148) : RandomRangeInt(0, 20));
    }
}

void AvatarRenderData::UpdateAimAtTileEmote()
{
    if (!m_isSeated) {
        // Tiles are 32 pixels wide and the comparison uses the tile's middle: tile 3 has its
        // middle at 3 * 32 + 16 = 112. A seated avatar keeps its facing.
        TurnTowardTarget(m_pos.x > m_targetTile.x * 32 + 16, true);
    }
    RunEmoteRow(kAnimAimTile, 315, 315);
    // m_animSubStep marks the splash as done, so it happens once, half a second in, although the
    // pose itself goes on.
    if (m_animTime >= 0.5f && m_animSubStep == 0) {
        m_animSubStep = 1;
        if (m_pNetAvatar)
            GetAvatarHost().PlayPositionedSound(m_pos, "audio/splash.wav");
        if (ParticleManager* particles = GetWorldParticleManager())
            particles->SpawnEffect(34, m_targetTile.x * 32 + 16, m_targetTile.y * 32, 270, 0, 0, 0);
    }
}

void AvatarRenderData::UpdateFacepalmEmote() { UpdateHandToFaceEmote(true); }

void AvatarRenderData::UpdateSmhEmote() { UpdateHandToFaceEmote(false); }

void AvatarRenderData::UpdateHandToFaceEmote(bool slap)
{
    const float frontTarget = slap ? 230.0f : 210.0f;
    const float backTarget = slap ? 0.0f : 150.0f;
    // Without the slap the face is put back to this value while the arm rises, so the expression
    // changes only once the hand arrives.
    const uint8_t faceBefore = m_faceFrame;
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_animTime += m_frameDelta;
    TurnAngleTowards(&m_backArmAngle, backTarget, (slap ? 100 : 800) * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, frontTarget, 800 * m_frameDelta);
    MoveLegsTowardTargets(1 * m_frameDelta);
    if (m_animStep == 0) {
        m_faceFrame = slap ? 17 : faceBefore;
        m_headBob = {};
        // An exact comparison: the head shake starts only when TurnAngleTowards has landed on the
        // target itself. Setting the step to 1 here also keeps the slap effect and sound from
        // repeating.
        if (m_frontArmAngle == frontTarget) {
            m_animStep = 1;
            m_animAuxTime = 0;
            if (slap) {
                const float cx = m_rect.left + (m_rect.right - m_rect.left) * 0.5f;
                SpawnEmoteEffect(11, {cx + MirrorX(m_bodyDrawOffset.x), m_rect.top + 8 + m_bodyDrawOffset.y}, 0, 1.0f);
                GetAvatarHost().PlayPositionedSound(m_pos, "audio/slap.wav");
            }
        }
    } else {
        m_faceFrame = 19;
        // Used as a head drop that grows by one pixel per second and stops at 1.5, while the sine
        // part shakes the head sideways.
        m_animAuxTime = std::min(1.5f, m_animAuxTime + m_frameDelta);
        m_headBob = {0.75f * SinPulse(600, static_cast<uint32_t>(AnimMs(m_animTime))), m_animAuxTime};
    }
    if (m_animTime >= 3)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateCheerEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = 15;
    m_animTime += m_frameDelta;
    const float target = m_animStep == 0 ? 180.0f : 330.0f;
    m_backLegTarget = m_frontLegTarget = m_animStep == 0 ? 4.0f : -1.0f;
    TurnArmsToward(target, target, 860);
    MoveLegsTowardTargets(20 * m_frameDelta);
    if (m_backArmAngle == target && m_frontArmAngle == target)
        m_animStep = m_animStep ? 0 : 1;
    const bool armsUp = m_backArmAngle > 300 && m_frontArmAngle > 300;
    // After three seconds the cheer waits for a moment when the arms are up, so it does not break
    // off in mid swing; four seconds is the limit even if that moment never comes.
    if ((m_animTime >= 3 && m_animStep == 1 && armsUp) || m_animTime >= 4)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateShowerEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = static_cast<uint8_t>(18 + m_animStep);
    m_backLegTarget = m_frontLegTarget = 1;
    const float back = m_animStep == 0 ? 135.0f : 225.0f;
    // Mirrors the back arm about the vertical: 135 pairs with 225, so the arms swing in opposite
    // directions.
    const float front = 360 - back;
    TurnArmsToward(back, front, 420);
    MoveLegsTowardTargets(20 * m_frameDelta);
    if (m_backArmAngle == back && m_frontArmAngle == front) {
        // Counts finished swings. The emote ends by this count, on the 21st swing, because
        // m_animTime below serves only to space the spray.
        ++m_animSubStep;
        m_animStep = m_animStep ? 0 : 1;
        const float dx = RandomRangeFloat(-8, 8);
        const float dy = RandomRangeFloat(-32, -16);
        SpawnEmoteEffect(8, m_pos + CL_Vec2<float>(dx, dy), 0, 0);
    }
    // The cap keeps a long frame from releasing a burst: at most about six sprays, one per 0.05 s,
    // can be due at once.
    m_animTime = std::min(0.3f, m_animTime + m_frameDelta);
    while (m_animTime >= 0.05f) {
        m_animTime -= 0.05f;
        const float dx = RandomRangeFloat(-8, 8);
        const float dy = RandomRangeFloat(-24, -8);
        SpawnEmoteEffect(20, m_pos + CL_Vec2<float>(dx, dy), RandomRangeFloat(0, 360), 0);
    }
    if (m_animSubStep > 20)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateIdkEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = 14;
    m_animTime += m_frameDelta;
    if (m_animStep == 0) {
        // Here m_animAuxTime is the head's offset, not a clock. It rises to 1 in a third of a
        // second and falls as fast in step 1, so the emote normally ends about 1.33 s in, before
        // the two second limit.
        m_animAuxTime = std::min(1.0f, m_animAuxTime + 3 * m_frameDelta);
        TurnArmsToward(320, 40, 200);
    } else {
        m_animAuxTime = std::max(0.0f, m_animAuxTime - 3 * m_frameDelta);
        TurnArmsToward(0, 0, 150);
    }
    MoveLegsTowardTargets(1 * m_frameDelta);
    m_headBob = {0, m_animAuxTime};
    if (m_animTime > 1)
        m_animStep = 1;
    if (m_animTime >= 2 || (m_animStep == 1 && m_animAuxTime == 0)) {
        m_animTime = 0;
        m_animState = kAnimStand;
    }
}

void AvatarRenderData::UpdateFoldEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = 17;
    m_animTime += m_frameDelta;
    const float turn = 600 * m_frameDelta;
    if (m_animStep == 0) {
        m_animAuxTime = std::min(1.0f, m_animAuxTime + 3 * m_frameDelta);
        // Above 275 the arm does not turn straight back but goes on upward through 360: from 300
        // it passes 355, wraps to about 5 and then climbs to 275. The back arm below mirrors this,
        // going down through 0 before it settles at 100.
        if (m_frontArmAngle > 275)
            m_frontArmAngle = std::fmod(m_frontArmAngle + turn, 360.0f);
        else
            MoveTowards(&m_frontArmAngle, 275, turn);
        if (m_backArmAngle < 100)
            m_backArmAngle = WrapDegrees(m_backArmAngle - turn);
        else
            MoveTowards(&m_backArmAngle, 100, turn);
    } else {
        m_animAuxTime = std::max(0.0f, m_animAuxTime - 3 * m_frameDelta);
        TurnArmsToward(0, 0, 150);
    }
    MoveLegsTowardTargets(1 * m_frameDelta);
    m_headBob = {m_animStep == 0 ? 0.5f * SinPulseGame(1000) : 0.0f, m_animAuxTime};
    if (m_animTime > 9)
        m_animStep = 1;
    // Unfolding starts after nine seconds and the head offset needs a third of a second to return
    // to 0, so the ten second test is only a backstop.
    if (m_animTime >= 10 || (m_animStep == 1 && m_animAuxTime == 0)) {
        m_animTime = 0;
        m_animState = kAnimStand;
    }
}

void AvatarRenderData::UpdateBelchEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    m_faceFrame = 1;
    MoveLegsTowardTargets(30 * m_frameDelta);
    if (m_animSubStep == 0) {
        m_frontArmAngle += 30 * m_frameDelta;
        m_backArmAngle = WrapDegrees(m_backArmAngle - 30 * m_frameDelta);
        if (m_frontArmAngle > 120)
            m_animSubStep = 1;
    } else {
        m_frontArmAngle = 120 + 5 * SinPulseSystem(100);
        m_backArmAngle = 240 + 5 * SinPulseSystem(100);
    }
    // In this emote m_animTime counts down to the next belch, and m_animStep holds how many rounds
    // are left.
    m_animTime -= m_frameDelta;
    if (m_animTime > 0)
        return;
    // Adding to the overshoot keeps the rhythm even; the pause is between 0.10 and 0.30 s.
    m_animTime += 0.25f + RandomRangeFloat(-0.15f, 0.05f);
    // The count from before the decrement decides. Starting at 3, sounds play at 3 and 2, and the
    // round at 1 ends the emote silently. The guard below keeps the counter from going under 0.
    const uint8_t left = m_animStep;
    if (m_animStep > 0)
        --m_animStep;
    if (left <= 1) {
        m_animState = kAnimStand;
        return;
    }
    GetAvatarHost().PlayPositionedSound(m_pos, "audio/belch" + std::to_string(RandomRangeInt(1, 5)) + ".wav");
}

void AvatarRenderData::UpdateFuriousEmote()
{
    m_faceFrame = 12;
    m_animTime += m_frameDelta;
    const float front = m_animStep == 0 ? 5.0f : -5.0f;
    TurnAngleTowards(&m_frontArmAngle, front, 120 * m_frameDelta);
    TurnAngleTowards(&m_backArmAngle, -front, 120 * m_frameDelta);
    if (m_animStep == 0 && m_frontArmAngle == 5)
        m_animStep = 1;
    else if (m_animStep == 1 && m_frontArmAngle == -5)
        m_animStep = 0;
    MoveLegsTowardTargets(10 * m_frameDelta);
    // A finished step sends the legs the other way: one goes to -2 while the other goes to 1, with
    // a puff on the matching side.
    if (m_backLegOffset == m_backLegTarget) {
        const bool stampLeft = m_backLegTarget != -2;
        m_backLegTarget = stampLeft ? -2.0f : 1.0f;
        m_frontLegTarget = stampLeft ? 1.0f : -2.0f;
        SpawnEmoteEffect(20, {m_pos.x + (stampLeft ? -8.0f : 8.0f), m_pos.y}, RandomRangeFloat(0, 360), 0);
    }
    MoveLegsTowardTargets(35 * m_frameDelta);
    const float bobX = RandomRangeFloat(-1, 1);
    const float bobY = RandomRangeFloat(-1, 1);
    m_headBob = {bobX, bobY};
    m_animAuxTime = std::min(0.5f, m_animAuxTime + m_frameDelta);
    while (m_animAuxTime > 0.1f) {
        m_animAuxTime -= 0.1f;
        const float headY = m_pos.y - 24 * m_bodyScale.y;
        SpawnEmoteEffect(57, {m_pos.x - 10 * m_bodyScale.x, headY}, 180, 20);
        SpawnEmoteEffect(57, {m_pos.x + 10 * m_bodyScale.x, headY}, 0, 20);
        if (GetClothes(true)[kSlotHat] == 9444) {
            const float hatY = m_pos.y - 40 * m_bodyScale.y;
            SpawnEmoteEffect(367, {m_pos.x - 10 * m_bodyScale.x, hatY}, 180, 10);
            SpawnEmoteEffect(367, {m_pos.x + 10 * m_bodyScale.x, hatY}, 0, 10);
        }
    }
    // Being pushed is looked at last and only if time has not run out, so a frame that is both
    // over and pushed ends in standing, not walking.
    if (m_animTime >= 2)
        m_animState = kAnimStand;
    else if (IsPushed(m_velocity))
        StartWalk();
}

void AvatarRenderData::UpdatePlaceItemPose()
{
    if (!m_isSeated)
        TurnTowardTarget(m_pos.x > m_targetPos.x, true);
    const CL_Vec2<float> origin(m_pos.x - 7 + 14 * (m_facingLeft ? 1.0f : 0.0f), m_pos.y - 14);
    const bool paintShirt = m_clothes[kSlotShirt] == 1780 && (m_ownerStateFlags & 0x10000) == 0;
    CL_Vec2<float> aim = m_targetPos;
    if (!paintShirt) {
        aim.x += RandomRangeFloat(-16, 16);
        aim.y += RandomRangeFloat(-16, 16);
    }
    // Subtracting 90 makes 0 an arm hanging down, since y grows downward: a target straight below
    // gives 90 - 90 = 0, one straight to the right gives -90, stored as 270.
    float angle = std::atan2(aim.y - origin.y, aim.x - origin.x) * 180 / 3.1415927f - 90;
    if (paintShirt)
        angle = m_facingLeft ? 45 - angle : 45 + angle;
    angle = std::fmod(angle, 360.0f);
    m_backArmAngle = angle < 0 ? angle + 360 : angle;
    TurnAngleTowards(&m_frontArmAngle, 0, 300 * m_frameDelta);
    // Stretches the arm to the target, taking 48 pixels as its full length: a target 96 pixels
    // away gives 2. The floor keeps the scale above zero when the target lies on the shoulder
    // point.
    m_armScale = {1, std::max(0.01f, (aim - origin).Length() / 48)};
    m_faceFrame = m_targetPos.y < origin.y ? 1 : 2;
    m_backLegTarget = paintShirt ? 0.0f : RandomRangeFloat(-2, 1);
    m_frontLegTarget = paintShirt ? 0.0f : RandomRangeFloat(-2, 1);
    MoveLegsTowardTargets(100 * m_frameDelta);
    m_animTime = std::min(0.2f, m_animTime + m_frameDelta);
    while (m_animTime >= 0.05f) {
        if (paintShirt) {
            SpawnEmoteEffect(88, m_targetPos, 0, 1.0f);
            m_animTime -= 0.05f;
        } else {
            SpawnEmoteEffect(1, aim, 0, 1.0f);
        }
        m_animTime -= 0.05f;
    }
    m_animAuxTime += m_frameDelta;
    if (m_animAuxTime > 0.5f)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateEatEmote()
{
    if (IsPushed(m_velocity)) {
        StartWalk();
        return;
    }
    MoveLegsTowardTargets(30 * m_frameDelta);
    const auto near = [](float angle, float target) { return std::fabs(angle - target) <= 1; };
    // Three steps: raise the back arm, eat for five seconds, lower both arms. m_animTime is set to
    // 5 on leaving the first step and counts down during the second.
    if (m_animStep == 0) {
        m_faceFrame = 8;
        TurnAngleTowards(&m_backArmAngle, 270, 360 * m_frameDelta);
        if (near(m_backArmAngle, 270)) {
            m_animStep = 1;
            m_animSubStep = 0;
            m_animTime = 5;
        }
        return;
    }
    if (m_animStep == 1) {
        m_faceFrame = GetAvatarHost().GetSystemTick() % 200 < 100 ? 14 : 13;
        // The front arm shuttles between 225 at the mouth and 280 away from it; crumbs and a sound
        // come only on reaching the mouth.
        if (m_animSubStep == 1) {
            TurnAngleTowards(&m_frontArmAngle, 280, 900 * m_frameDelta);
            if (near(m_frontArmAngle, 280))
                m_animSubStep = 0;
        } else {
            TurnAngleTowards(&m_frontArmAngle, 225, 600 * m_frameDelta);
            if (near(m_frontArmAngle, 225)) {
                const CL_Vec2<float> mouth =
                    GetHandPosition(true, 0) + CL_Vec2<float>(m_facingLeft ? -10.0f : 10.0f, 0);
                for (int i = 0; i < 2; ++i) {
                    const float dx = RandomRangeFloat(-5, 5);
                    const float dy = RandomRangeFloat(-5, 5);
                    const float angle = RandomRangeFloat(160, 380);
                    SpawnEmoteEffect(206, mouth + CL_Vec2<float>(dx, dy), angle, RandomRangeFloat(20, 80));
                }
                GetAvatarHost().PlayPositionedSound(m_pos, RandomInt(2) == 0 ? "audio/clatter.wav" : "audio/clatter2.wav");
                m_animSubStep = 1;
            }
        }
        m_animTime -= m_frameDelta;
        if (m_animTime <= 0)
            m_animStep = 2;
        return;
    }
    m_faceFrame = 0;
    TurnAngleTowards(&m_backArmAngle, 0, 360 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 0, 180 * m_frameDelta);
    if (near(m_backArmAngle, 0) && near(m_frontArmAngle, 0))
        m_animState = kAnimStand;
}
