// The movement poses: standing, walking, in the air, hurt, swimming and the stomp, with the walk
// start that the emotes share and the arm routines the punch uses too. Each runs once a frame for
// its animation state and hands over to another pose when the movement changes.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "items/ItemPredicates.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Poses the avatar by moving two leg offsets and two arm angles toward targets chosen from
// velocity, ground and water contact and worn item ids. Each movement update first tests whether
// another pose fits better; standing, walking, air and swimming then store the new state and run
// that pose in the same frame, while hurt and stomp only store it. Their handover tests exclude
// each other, so these calls don't bounce back and forth within a frame. Leg offsets also drive
// many arm angles, so legs are usually moved before arms.
constexpr uint32_t kLocomotionSpecialsOffBit = 0x10000;
// Read only by the walk pose, after the hand items, which therefore win over the spinning arms.
constexpr uint32_t kLocomotionSpinningArmsBit = 0x20000;

// Hand items held out in front: the arms rest instead of swinging (the air pose leaves out 8950).
bool IsHeldItemHand(uint16_t hand, bool inAir)
{
    constexpr std::array<uint16_t, 9> kHeldItems{7406, 10442, 8950, 8432, 8434, 8436, 8438, 8910, 9450};
    if (inAir && hand == 8950)
        return false;
    return std::find(kHeldItems.begin(), kHeldItems.end(), hand) != kHeldItems.end();
}

// The feet item's registry object (may be absent).
AvatarRenderObject* FeetObject(uint16_t feet) { return feet != 0 ? GetAvatarHost().GetRenderObject(feet) : nullptr; }

// Membership comes from the item id or from the registry object; a null object is fine and leaves
// the id to decide.
bool IsGroupCFeet(uint16_t feet, AvatarRenderObject* object)
{
    return IsFootwearOffsetGroupC(feet) || (object && object->ActsAsFootwearGroupC());
}

bool IsLegExtendingFeet(uint16_t feet, AvatarRenderObject* object)
{
    return IsLegExtendingFootwear(feet) || (object && object->ActsAsLegExtendingFootwear());
}

// Feet items in groups A, B and D, or whose object joins them (F too where `withF`).
bool IsStandingFootwear(uint16_t feet, AvatarRenderObject* object, bool withF)
{
    if (IsFootwearOffsetGroupA(feet) || IsFootwearOffsetGroupB(feet) || IsFootwearOffsetGroupD(feet) ||
        (withF && IsFootwearOffsetGroupF(feet)))
        return true;
    return object && (object->ActsAsFootwearGroupA() || object->ActsAsFootwearGroupB() ||
                      object->ActsAsFootwearGroupD() || (withF && object->ActsAsFootwearGroupF()));
}

// Feet items besides the groups that keep the arms still while walking.
bool IsListedStandingFeet(uint16_t feet)
{
    constexpr std::array<uint16_t, 11> kStandingFeet{3230, 6996, 7654, 8898, 8900, 8902, 8904, 10248, 10688, 10504, 8948};
    return std::find(kStandingFeet.begin(), kStandingFeet.end(), feet) != kStandingFeet.end();
}

// Adds a single turn, which is enough for the callers' swings: the lowest is (-2 - 1) * 20 = -60,
// giving 300.
float PositiveDegrees(float angle) { return angle < 0 ? angle + 360 : angle; }

// Returns the degrees to turn this frame, not per second. At the reference speed the rate is 800 +
// 400 = 1200 degrees a second, so a delta of 0.01 gives 12. The reference speed must not be zero.
float SpinRate(float velocityX, float walkSpeedRef, float delta)
{
    return std::clamp((std::fabs(velocityX) * 800 / walkSpeedRef + 400) * delta, -6000.0f, 6000.0f);
}

}  // namespace

// The rate is in degrees per second; the frame delta is applied here, so callers must not multiply
// it in.
void AvatarRenderData::TurnArmsToward(float back, float front, float rate)
{
    TurnAngleTowards(&m_backArmAngle, back, rate * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, front, rate * m_frameDelta);
}

// Unlike TurnArmsToward, this takes the step for the current frame, with the delta already
// multiplied in by the caller.
void AvatarRenderData::MoveLegsTowardTargets(float rate)
{
    MoveTowards(&m_backLegOffset, m_backLegTarget, rate);
    MoveTowards(&m_frontLegOffset, m_frontLegTarget, rate);
}

// Ties each arm to its own leg: offsets from -2 to 1 put the back arm between 290 and 260 and the
// front arm between 300 and 270.
void AvatarRenderData::HangArmsWithLegs() { TurnArmsToward(270 - 10 * m_backLegOffset, 280 - 10 * m_frontLegOffset, 300); }

void AvatarRenderData::RelaxArms() { TurnArmsToward(-30, 5, 800); }

// Returns true when the hand item has set both arms; the caller must then leave them alone. The
// back arm rests at 335 while the front one sways around 270, twice as fast for 2890 as for 4278.
bool AvatarRenderData::RunItemArmPair(uint16_t hand)
{
    if (hand != 2890 && hand != 4278)
        return false;
    const uint32_t period = hand == 2890 ? 400 : 800;
    TurnAngleTowards(&m_backArmAngle, 335, 600 * m_frameDelta);
    TurnAngleTowards(&m_frontArmAngle, 270 + 10 * SinPulse(period, GetAvatarHost().GetSystemTick()), 900 * m_frameDelta);
    return true;
}

void AvatarRenderData::HoldItem11240Arms() { TurnArmsToward(-30, -20, 800); }

// Swaps the stride when the leg heading for -2 arrives; the other leg, heading for 1, isn't
// tested. Call it after moving the legs. A full swing is 3 units, so at 20 units a second the legs
// swap about every 0.15 s. Only walking resets the face, which lets swimming keep its own frame.
void AvatarRenderData::RunLegCycle(bool walking)
{
    if (m_animStep == 0) {
        if (m_backLegTarget >= m_backLegOffset) {
            m_animStep = 1;
            m_walkLeadLeg = 1;
            m_backLegTarget = 1;
            m_frontLegTarget = -2;
            if (walking)
                m_faceFrame = 0;
        }
    } else if (m_frontLegTarget >= m_frontLegOffset) {
        m_animStep = 0;
        m_walkLeadLeg = 0;
        m_frontLegTarget = 1;
        m_backLegTarget = -2;
        if (walking)
            m_faceFrame = 0;
    }
}

// Picks the leg to put at -2 from the lead flag, then snaps the offsets to the targets so that the
// walk doesn't ease in from standing.
void AvatarRenderData::StartWalk()
{
    m_animState = kAnimWalk;
    if (GetClothes(true)[kSlotFeet] == 10390) {
        m_backLegOffset = m_frontLegOffset = 0;
        return;
    }
    if (m_walkLeadLeg) {
        m_animStep = 0;
        m_backLegTarget = -2;
        m_frontLegTarget = 0;
    } else {
        m_animStep = 1;
        m_backLegTarget = 0;
        m_frontLegTarget = -2;
    }
    m_walkLeadLeg = m_walkLeadLeg ? 0 : 1;
    // The objects run before the offsets are copied, so a change they make to the leg targets
    // shows in this first step too.
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object)
            object->OnAnimState1(this);
    }
    m_backLegOffset = m_backLegTarget;
    m_frontLegOffset = m_frontLegTarget;
}

void AvatarRenderData::UpdateIdlePose()
{
    if (m_animState == kAnimSwim)
        m_animState = kAnimStand;
    // Water isn't tested here: an avatar off the ground goes to the air pose, which passes it on
    // to swimming.
    if (!m_onGround) {
        m_animState = kAnimAir;
        UpdateAirPose();
        return;
    }
    const uint16_t* clothes = GetClothes(true);
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t feet = clothes[kSlotFeet];
    const bool specialsOn = (m_ownerStateFlags & kLocomotionSpecialsOffBit) == 0;
    // These items keep the standing pose while the avatar moves sideways; those in the last group
    // do so only while the specials are on.
    if (m_velocity.x != 0) {
        const bool staysPut =
            hand == 1876 || feet == 3074 || feet == 6372 || clothes[kSlotPants] == 4946 ||
            clothes[kSlotChest] == 6064 || clothes[kSlotHat] == 10016 ||
            (specialsOn && (clothes[kSlotShirt] == 10810 || hand == 11006 || hand == 11326 ||
                            clothes[kSlotBack] == 11300 || clothes[kSlotBack] == 8586));
        if (!staysPut) {
            StartWalk();
            UpdateWalkPose();
            return;
        }
        // Chest 6064 has already blocked the normal walk start. With feet 10404 the walk pose
        // still runs, but the state isn't set to walking and StartWalk's leg snap is skipped.
        if (feet == 10404 && clothes[kSlotChest] == 6064) {
            UpdateWalkPose();
            return;
        }
    }
    // Moves toward the targets left by the previous frame; the zeros set below count from the next
    // one. At 20 units a second a leg at -2 is home in 0.1 s.
    MoveLegsTowardTargets(20 * m_frameDelta);
    m_faceFrame = 0;
    m_backLegTarget = m_frontLegTarget = 0;
    if (!specialsOn) {
        HangArmsWithLegs();
        return;
    }
    if (feet == 8356 && m_onGround) {
        const uint32_t now = GetAvatarHost().GetNowTick();
        // The threshold is drawn anew each frame, so a puff can't come within the first 1000 ticks
        // and gets likelier as time passes. Unsigned subtraction keeps the interval right when the
        // tick counter wraps.
        if (now - m_feetPuffTick > static_cast<uint32_t>(RandomRangeInt(1000, 6000))) {
            m_feetPuffTick = now;
            if (ParticleManager* particles = GetWorldParticleManager())
                particles->SpawnEffect(297, m_pos.x + m_renderOffset.x + (m_facingLeft ? 2.0f : -2.0f),
                                       m_pos.y + m_renderOffset.y - 10, 0, 1.0f, 0, 0);
        }
    }
    if (RunItemArmPair(hand))
        return;
    // Both arms get the same angle, led by the back leg: an offset of 0 gives 10 - 45 = -35. Only
    // the item id counts here, not the registry object.
    if (IsFootwearOffsetGroupC(feet) && !m_isSeated && feet != 10248 && feet != 10504) {
        const float swing = (m_backLegOffset + 1) * 10 - 45;
        TurnArmsToward(swing, swing, 900);
    } else if (feet == 6376) {
        TurnArmsToward(350, 310, 900);
    } else if (hand == 4166) {
        // Within 20 degrees of its rest angle an arm slows from 900 to 100 degrees a second, each
        // arm judged on its own.
        const bool backNear = m_backArmAngle >= -20 && m_backArmAngle <= 20;
        const bool frontNear = m_frontArmAngle >= 270 && m_frontArmAngle <= 310;
        TurnAngleTowards(&m_backArmAngle, 0, (backNear ? 100 : 900) * m_frameDelta);
        TurnAngleTowards(&m_frontArmAngle, 290, (frontNear ? 100 : 900) * m_frameDelta);
    } else if (IsHeldItemHand(hand, false)) {
        RelaxArms();
    } else if (hand == 11240) {
        HoldItem11240Arms();
    } else if (hand == 7996) {
        TurnArmsToward(0, -30, 900);
    } else if (feet == 10878 && !m_isSeated) {
        TurnArmsToward(-86, 0, 900);
    } else {
        // Here both arms must be within 20 degrees of zero before either slows down.
        const bool near = m_backArmAngle >= -20 && m_backArmAngle <= 20 && m_frontArmAngle >= -20 &&
                          m_frontArmAngle <= 20;
        TurnArmsToward(0, 0, near ? 100 : 900);
    }
}

void AvatarRenderData::UpdateWalkPose()
{
    if (!m_onGround) {
        m_animState = kAnimAir;
        UpdateAirPose();
        return;
    }
    if (m_velocity.x == 0) {
        m_animState = kAnimStand;
        UpdateIdlePose();
        return;
    }
    // Being hurt replaces the whole walk, so RunLegCycle doesn't run and the stride step stays
    // where it was.
    if (m_hurtFlag) {
        SpinArmsWhileHurt();
        return;
    }
    const uint16_t* clothes = GetClothes(true);
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t feet = clothes[kSlotFeet];
    const bool specialsOn = (m_ownerStateFlags & kLocomotionSpecialsOffBit) == 0;
    AvatarRenderObject* feetObject = FeetObject(feet);

    // At the reference speed the legs move 20 units a second, or 10 with the items below that
    // halve the rate.
    float legRate = std::fabs(m_velocity.x) * 20 * m_frameDelta / m_walkSpeedRef;
    if ((IsGroupCFeet(feet, feetObject) && feet != 1012) || clothes[kSlotShirt] == 1780 ||
        (feet == 10668 && specialsOn))
        legRate *= 0.5f;
    MoveLegsTowardTargets(legRate);
    // Feet 7918 never swap stride here, so the legs stop once they reach their current targets.
    if (feet != 7918)
        RunLegCycle(true);
    // Must follow RunLegCycle, which would otherwise set new targets over these zeros.
    if (clothes[kSlotBack] == 11288 && clothes[kSlotShirt] != 10048 && clothes[kSlotPants] != 6294 &&
        !IsStandingFootwear(feet, nullptr, true) && !IsFootwearOffsetGroupC(feet))
        m_backLegOffset = m_backLegTarget = m_frontLegOffset = m_frontLegTarget = 0;

    if (specialsOn && IsHeldItemHand(hand, false)) {
        RelaxArms();
        return;
    }
    if (hand == 11240) {
        HoldItem11240Arms();
        return;
    }
    if (RunItemArmPair(hand))
        return;
    if ((m_ownerStateFlags & kLocomotionSpinningArmsBit) != 0) {
        // The arms turn in opposite directions. fmod keeps the sign, so a front arm at 5 with a
        // step of 12 enters WrapDegrees as -7.
        const float rate = SpinRate(m_velocity.x, m_walkSpeedRef, m_frameDelta);
        m_backArmAngle = WrapDegrees(std::fmod(m_backArmAngle + rate, 360.0f));
        m_frontArmAngle = WrapDegrees(std::fmod(m_frontArmAngle - rate, 360.0f));
        return;
    }
    if (!specialsOn || clothes[kSlotHat] == 9454) {
        HangArmsWithLegs();
        return;
    }
    const bool standingFeet = IsStandingFootwear(feet, feetObject, true) || IsListedStandingFeet(feet) ||
                              IsFeet10618Mounted() || (feet == 10666 && clothes[kSlotShirt] != 10048);
    // The order of this chain matters: 10248 and 10504 are excluded here, and 3230 and 8948 from
    // the leg-extending test, so that they can reach the standing-feet arms further down.
    if (IsGroupCFeet(feet, feetObject) && feet != 10248 && feet != 10504) {
        const float swing = (m_backLegOffset + 1) * 10 - 45;
        TurnArmsToward(swing, swing, 900);
    } else if (feet == 760) {
        TurnArmsToward(0, 0, 900);
    } else if (feet == 10878) {
        TurnArmsToward(-86, 45, 300);
    } else if ((IsLegExtendingFeet(feet, feetObject) && feet != 3230 && feet != 8948) ||
               (GetWornObjectFlags() & 0x4) != 0) {
        TurnArmsToward(315, 45, 300);
        if (feet == 10390)
            m_backLegOffset = m_frontLegOffset = 0;
    } else if (feet == 7432 || feet == 7908) {
        TurnArmsToward(270, 20, 900);
        m_backLegOffset = m_frontLegOffset = 0;
    } else if (feet == 11012) {
        TurnArmsToward(330, 300, 900);
        m_backLegOffset = m_frontLegOffset = 0;
    } else if (standingFeet) {
        if (feet == 6982) {
            // Front leg offsets from 1 down to -2 move both arms together from 0 to 300.
            const float swing = PositiveDegrees((m_frontLegOffset - 1) * 20);
            TurnArmsToward(swing, swing, 900);
        } else {
            TurnArmsToward(330, 300, 900);
        }
    } else {
        // Each arm follows its own leg: an offset of 1 gives 40 and -2 gives -20, turned into 340,
        // so opposite legs swing the arms apart.
        TurnArmsToward(PositiveDegrees((m_backLegOffset + 1) * 20), PositiveDegrees((m_frontLegOffset + 1) * 20), 900);
    }
}

// Called from the walk pose while the hurt flag is set. The legs close to zero and the arms whirl
// in opposite directions, unless the hand item poses them itself.
void AvatarRenderData::SpinArmsWhileHurt()
{
    m_backLegTarget = m_frontLegTarget = 0;
    MoveLegsTowardTargets(30 * m_frameDelta);
    m_faceFrame = 2;
    const uint16_t hand = GetClothes(true)[kSlotHand];
    if (RunItemArmPair(hand))
        return;
    const float rate = SpinRate(m_velocity.x, m_walkSpeedRef, m_frameDelta);
    m_backArmAngle = WrapDegrees(std::fmod(m_backArmAngle + rate, 360.0f));
    m_frontArmAngle = WrapDegrees(std::fmod(m_frontArmAngle - rate, 360.0f));
}

void AvatarRenderData::UpdateAirPose()
{
    const uint16_t* clothes = GetClothes(true);
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t feet = clothes[kSlotFeet];
    const bool specialsOn = (m_ownerStateFlags & kLocomotionSpecialsOffBit) == 0;
    // Landing is caught here, and the state leaves the air before the idle pose runs, so the bell
    // belongs to the landing rather than to standing.
    if (m_onGround) {
        m_animState = kAnimStand;
        if (feet == 9134 && specialsOn)
            GetAvatarHost().PlayPositionedSound(m_pos, "audio/bell.wav");
        UpdateIdlePose();
        return;
    }
    if (m_inWater) {
        m_animState = kAnimSwim;
        UpdateSwimPose();
        return;
    }
    // Returns before the face, arms and object adjustments, so those keep their previous values.
    if (feet == 10390) {
        m_backLegOffset = m_frontLegOffset = 0;
        return;
    }
    MoveLegsTowardTargets(30 * m_frameDelta);
    float backTarget = 200;
    float frontTarget = 200;
    float rate = 900;
    // Y grows downward, so a negative velocity means rising; zero counts as falling.
    if (m_velocity.y < 0) {
        m_faceFrame = 1;
        m_backLegTarget = m_frontLegTarget = 1;
    } else {
        m_faceFrame = 2;
        backTarget = frontTarget = 330;
        rate = 200;
        m_backLegTarget = m_frontLegTarget = -2;
        const bool raisedAfterItemJump = hand == 1020 || hand == 1876 || clothes[kSlotBack] == 4880 ||
                                         clothes[kSlotPants] == 4946 || feet != 6372 || clothes[kSlotChest] == 6064 ||
                                         clothes[kSlotHat] == 10016 || hand == 7034 || hand == 9424;
        if (m_itemJumpUsed && raisedAfterItemJump)
            backTarget = frontTarget = 200;
    }
    if (hand == 7350 || hand == 9742) {
        rate = 500;
        if (m_backArmAngle < 270)
            backTarget = 270;
        else if (m_backArmAngle > 270)
            backTarget = 180;
        // The target flips as the arm passes 90: at 80 it heads for 135, at 100 back to 45, which
        // keeps it flapping. At exactly 90 the earlier target stands and carries it off the mark.
        if (m_frontArmAngle < 90)
            frontTarget = 135;
        else if (m_frontArmAngle > 90)
            frontTarget = 45;
    }
    // A bounce replaces the arm targets and face chosen above but keeps the turning rate.
    if (m_bounced) {
        backTarget = 115;
        frontTarget = 245;
        m_faceFrame = 3;
    }
    // Objects come after the built-in choices. The three early returns below use fixed arm poses
    // and ignore these targets and the rate.
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object)
            object->AdjustAirborneArms(this, backTarget, rate, frontTarget);
    }
    if (!specialsOn) {
        HangArmsWithLegs();
        return;
    }
    if (IsHeldItemHand(hand, true)) {
        RelaxArms();
        return;
    }
    if (hand == 11240) {
        HoldItem11240Arms();
        return;
    }
    TurnArmsToward(m_clothes[kSlotFeet] == 10878 ? -86 : backTarget, frontTarget, rate);
}

void AvatarRenderData::UpdateSwimPose()
{
    if (m_onGround) {
        m_animState = kAnimStand;
        UpdateIdlePose();
        return;
    }
    if (!m_inWater) {
        m_animState = kAnimAir;
        UpdateAirPose();
        return;
    }
    const uint16_t* clothes = GetClothes(true);
    const uint16_t feet = clothes[kSlotFeet];
    AvatarRenderObject* feetObject = FeetObject(feet);
    // Uses the full speed, not just the sideways part, so swimming straight up or down moves the
    // limbs too.
    float legRate = m_velocity.Length() * 20 * m_frameDelta / m_walkSpeedRef;
    if (IsGroupCFeet(feet, feetObject) && feet != 1012)
        legRate *= 0.5f;
    // Extended legs keep their offsets; only the face is chosen here.
    if (m_legsExtended) {
        m_faceFrame = feet == 6996 ? 0 : 8;
    } else {
        MoveLegsTowardTargets(legRate);
        m_faceFrame = 28;
    }
    if (feet != 10390)
        RunLegCycle(false);

    if (m_legsExtended) {
        if (feet == 6996)
            TurnArmsToward(0, 0, 900);
        else
            TurnArmsToward(315, 45, 300);
        return;
    }
    // Narrower than the walk's test: group F is left out, and so are some of the listed feet.
    const bool standingFeet = IsStandingFootwear(feet, feetObject, false) || feet == 3230 || feet == 8898 ||
                              feet == 8900 || feet == 8902 || feet == 8904 || feet == 8948 || feet == 7654;
    if (IsGroupCFeet(feet, feetObject)) {
        const float swing = (m_backLegOffset + 1) * 10 - 45;
        TurnArmsToward(swing, swing, 900);
    } else if (feet == 760) {
        TurnArmsToward(0, 0, 900);
    } else if (IsLegExtendingFeet(feet, feetObject) && feet != 3230 && feet != 8948) {
        TurnArmsToward(315, 45, 300);
    } else if (standingFeet) {
        TurnArmsToward(330, 300, 900);
    } else {
        // The back arm strokes 600 degrees a second at the reference speed and the front arm stays
        // half a turn away: 200 pairs with 380 - 360 = 20. With no speed the stroke stops.
        m_backArmAngle = std::fmod(m_backArmAngle + 30 * legRate, 360.0f);
        m_frontArmAngle = std::fmod(m_backArmAngle + 180, 360.0f);
    }
}

void AvatarRenderData::UpdateHurtPose()
{
    m_faceFrame = 3;
    TurnArmsToward(180, 180, 600);
    m_backLegTarget = m_frontLegTarget = 1;
    if (m_animParam == 0) {
        m_animTime -= m_frameDelta;
        // A loop rather than a single test, so a long frame catches up: 0.01 left and a delta of
        // 0.12 give -0.11, which takes three passes to reach 0.04. The timer runs on during a
        // disguise, without the effect.
        while (m_animTime <= 0) {
            m_animTime += 0.05f;
            ParticleManager* particles = GetWorldParticleManager();
            if (!m_disguiseActive && particles)
                particles->SpawnEffect(2, m_pos.x + MirrorX(m_bodyDrawOffset.x), m_pos.y - 14 + m_bodyDrawOffset.y, 0,
                                       1.0f, 0, 0);
        }
    }
    // Standing serves as the way out even in water: the idle pose passes an avatar off the ground
    // to the air pose and from there to swimming.
    if (m_onGround || m_inWater)
        m_animState = kAnimStand;
}

void AvatarRenderData::UpdateStompPose()
{
    m_backLegTarget = m_frontLegTarget = 0;
    MoveLegsTowardTargets(30 * m_frameDelta);
    // Moving faster than 10 on either axis ends the stomp before the face, arms and cooldown are
    // touched.
    if (std::fabs(m_velocity.x) > 10 || std::fabs(m_velocity.y) > 10) {
        m_animState = kAnimStand;
        return;
    }
    m_faceFrame = GetClothes(true)[kSlotFeet] == 7086 ? 4 : 3;
    // Turns each arm forward at 2000 degrees a second until it locks at 245. The crossing test
    // stops a large step from jumping past: 230 plus 20 would be 250, so it becomes 245. An arm
    // beyond 246 goes round through 360 first.
    for (float* arm : {&m_backArmAngle, &m_frontArmAngle}) {
        if (*arm >= 245 && *arm <= 246)
            continue;
        const float turned = *arm + 2000 * m_frameDelta;
        if (*arm < 245 && turned >= 245)
            *arm = 245;
        else
            *arm = turned >= 360 ? turned - 360 : turned;
    }
    // Set again on each frame that gets this far, so the 0.1 is renewed for as long as the stomp
    // lasts.
    m_impactCooldown = 0.1f;
    if (m_velocity.y != 0)
        m_animState = kAnimAir;
}
