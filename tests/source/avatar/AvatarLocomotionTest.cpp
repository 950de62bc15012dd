// The movement poses: which pose follows which as the avatar leaves the ground, lands, moves, stops
// or swims, and the arm and leg poses that worn items give.
#include "avatar/AvatarRenderData.h"

#include "tests/support/avatar/AvatarLabHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The handler of the record's movement state, as the per-frame update runs it.
void RunMovementPose(AvatarRenderData& record)
{
    // Every state without a handler of its own goes to the idle pose, including values that are no
    // known state, such as the 40 used below.
    switch (record.m_animState) {
    case kAnimWalk: record.UpdateWalkPose(); break;
    case kAnimAir: record.UpdateAirPose(); break;
    case kAnimHurt: record.UpdateHurtPose(); break;
    case kAnimStomp: record.UpdateStompPose(); break;
    default: record.UpdateIdlePose(); break;
    }
}

// The tests call the pose handlers directly, mostly without the full frame update, so the fixture
// supplies what the handlers read: a frame time of 0.05 s, a position and a rect.
class AvatarLocomotionTest : public ::testing::Test {
protected:
    AvatarLocomotionTest()
    {
        m_record.m_frameDelta = 0.05f;
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
    }

    void RunPose(int frames)
    {
        for (int i = 0; i < frames; ++i)
            RunMovementPose(m_record);
    }

    testsupport::AvatarLabHost m_host;
    AvatarRenderData m_record;
};

TEST_F(AvatarLocomotionTest, PosesFollowTheMovement)
{
    struct Case {
        const char* what;
        uint8_t state;
        uint8_t onGround;
        uint8_t inWater;
        CL_Vec2<float> velocity;
        uint8_t expected;
    };
    // Each row runs a single frame, so the expected state is the one reached by the first
    // transition and not where the avatar settles later. A positive vertical speed points down.
    const Case cases[] = {
        {"standing still stays", kAnimStand, 1, 0, {0, 0}, kAnimStand},
        {"moving sideways walks", kAnimStand, 1, 0, {120, 0}, kAnimWalk},
        {"leaving the ground", kAnimStand, 0, 0, {0, -300}, kAnimAir},
        {"stopping", kAnimWalk, 1, 0, {0, 0}, kAnimStand},
        {"walking off a ledge", kAnimWalk, 0, 0, {120, 50}, kAnimAir},
        {"landing", kAnimAir, 1, 0, {0, 0}, kAnimStand},
        {"diving into water", kAnimAir, 0, 1, {0, 50}, kAnimSwim},
        {"hurt ends on the ground", kAnimHurt, 1, 0, {0, 0}, kAnimStand},
        {"hurt lasts in the air", kAnimHurt, 0, 0, {0, 50}, kAnimHurt},
        {"stomp ends when moving", kAnimStomp, 1, 0, {40, 0}, kAnimStand},
        {"stomp falls on vertical speed", kAnimStomp, 0, 0, {0, 5}, kAnimAir},
        {"an unknown state stands", 40, 1, 0, {0, 0}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each row keeps arm angles, timers and step counters of one transition
        // out of the next.
        AvatarRenderData record;
        record.m_frameDelta = 0.05f;
        record.m_animState = c.state;
        record.m_onGround = c.onGround;
        record.m_inWater = c.inWater;
        record.m_velocity = c.velocity;
        record.m_animParam = 1;
        RunMovementPose(record);
        EXPECT_EQ(record.m_animState, c.expected);
    }
}

TEST_F(AvatarLocomotionTest, FlatFeetWalkWithoutALegCycle)
{
    // The whole frame update: the pose, then the flat feet's own rule.
    m_host.Advance(10000);
    m_record.m_clothes[kSlotFeet] = 10390;
    // Both legs start off their resting place, so a zero after the first frame shows that the
    // feet's rule cleared them and not merely that nothing moved them.
    m_record.m_backLegOffset = -2;
    m_record.m_frontLegOffset = 1;
    m_record.m_velocity = {150, 0};
    for (int i = 0; i < 20; ++i) {
        // The full update is run here, so the host's clock has to move on by 50 ms before each
        // call for time to pass.
        m_host.Advance(50);
        m_record.Update();
        EXPECT_EQ(m_record.m_animState, kAnimWalk);
        EXPECT_EQ(m_record.m_backLegOffset, 0.0f);
        EXPECT_EQ(m_record.m_frontLegOffset, 0.0f);
    }

    // The counterpart with ordinary feet: the same speed must give a leg cycle, or the zeros above
    // would prove nothing.
    AvatarRenderData plain;
    plain.m_frameDelta = 0.05f;
    plain.m_velocity = {150, 0};
    // One idle frame comes first because that handler is what turns a standing avatar into a
    // walking one.
    plain.UpdateIdlePose();
    int flips = 0;
    uint8_t step = plain.m_animStep;
    // Sixty frames of 0.05 s are three seconds of walking. Each change of m_animStep counts as one
    // swap, and at least three are required.
    for (int i = 0; i < 60; ++i) {
        plain.UpdateWalkPose();
        flips += plain.m_animStep != step ? 1 : 0;
        step = plain.m_animStep;
    }
    EXPECT_GT(flips, 2) << "plain feet swap legs as they walk";
}

TEST_F(AvatarLocomotionTest, FeetThatCarryTheBodyWalkInPlaceOfTheIdlePose)
{
    // With this pair of feet and chest, a sideways speed of 150 must not start a walk, though a
    // standing avatar with neither item already walks at 120. The lead leg is preset so that a
    // walk start touching it would show.
    m_record.m_clothes[kSlotFeet] = 10404;
    m_record.m_clothes[kSlotChest] = 6064;
    m_record.m_velocity = {150, 0};
    m_record.m_walkLeadLeg = 1;
    RunPose(1);
    EXPECT_EQ(m_record.m_animState, kAnimStand) << "no walk start";
    EXPECT_EQ(m_record.m_walkLeadLeg, 1);
}

TEST_F(AvatarLocomotionTest, HeldItemsRestTheArmsInEveryMovementPose)
{
    struct Case {
        const char* what;
        uint16_t hand;
        uint8_t onGround;
        CL_Vec2<float> velocity;
        float back, front;
    };
    // The items rest the back arm at -30 and the front arm at 5 in whichever pose is running. Item
    // 8950 is the exception in the air, where both arms rise to 200.
    const Case cases[] = {
        {"idle", 7406, 1, {0, 0}, -30, 5},
        {"walking", 9450, 1, {150, 0}, -30, 5},
        {"in the air", 8434, 0, {0, -200}, -30, 5},
        {"8950 in the air rises as usual", 8950, 0, {0, -200}, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AvatarRenderData record;
        record.m_frameDelta = 0.05f;
        record.m_clothes[kSlotHand] = c.hand;
        record.m_onGround = c.onGround;
        record.m_velocity = c.velocity;
        // The state follows from the row: any sideways speed walks, otherwise the ground decides
        // between standing and air. Item 8434, with speed (0, -200) and no ground, therefore
        // starts in the air.
        record.m_animState = c.velocity.x != 0 ? kAnimWalk : c.onGround ? kAnimStand : kAnimAir;
        // The arms turn towards their angles over several frames; 40 frames of 0.05 s give them
        // two seconds to arrive.
        for (int i = 0; i < 40; ++i)
            RunMovementPose(record);
        EXPECT_NEAR(record.m_backArmAngle, c.back, 0.01f);
        EXPECT_NEAR(record.m_frontArmAngle, c.front, 0.01f);
    }
}

TEST_F(AvatarLocomotionTest, AfterAnItemJumpFallingArmsStayUpUnlessTheFeetForbidIt)
{
    struct Case {
        uint16_t feet;
        uint16_t hat;
        float arms;
    };
    // Feet 48 act like bare feet and leave the arms up at 200. Feet 6372 let them go to 330,
    // unless hat 10016 is worn too, which brings back 200.
    const Case cases[] = {{0, 0, 200}, {48, 0, 200}, {6372, 0, 330}, {6372, 10016, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        AvatarRenderData record;
        record.m_frameDelta = 0.05f;
        record.m_clothes[kSlotFeet] = c.feet;
        record.m_clothes[kSlotHat] = c.hat;
        record.m_onGround = 0;
        // The avatar is falling, with a positive vertical speed, after an item's jump; without
        // this flag the case would be an ordinary fall.
        record.m_itemJumpUsed = 1;
        record.m_velocity = {0, 100};
        record.m_animState = kAnimAir;
        for (int i = 0; i < 60; ++i)
            RunMovementPose(record);
        EXPECT_NEAR(record.m_backArmAngle, c.arms, 0.01f);
        EXPECT_NEAR(record.m_frontArmAngle, c.arms, 0.01f);
        EXPECT_EQ(record.m_faceFrame, 2);
    }
}

TEST_F(AvatarLocomotionTest, AStompSpinsTheArmsForwardToTheirRestingAngle)
{
    m_record.m_animState = kAnimStomp;
    m_record.m_backArmAngle = 300;
    m_record.m_frontArmAngle = 100;
    // The front arm needs 145 degrees from 100 to 245, about 8 frames. The back arm has to go from
    // 300 through 360 to 245, which is 305 degrees or about 16 frames, so 40 frames are enough for
    // both.
    m_record.m_frameDelta = 0.01f;  // 20 degrees a frame
    bool wrapped = false;
    for (int i = 0; i < 40; ++i) {
        const float before = m_record.m_backArmAngle;
        RunPose(1);
        wrapped |= m_record.m_backArmAngle < before;
        // The cooldown is checked in every frame because the stomp pose must keep it at its full
        // value for as long as it runs.
        EXPECT_EQ(m_record.m_impactCooldown, 0.1f);
    }
    EXPECT_TRUE(wrapped) << "the back arm went on through 360";
    // An exact comparison: the arm has to stop on its resting angle and not step past it by part
    // of a frame's turn.
    EXPECT_EQ(m_record.m_backArmAngle, 245.0f);
    EXPECT_EQ(m_record.m_frontArmAngle, 245.0f);
    EXPECT_EQ(m_record.m_animState, kAnimStomp);
}

TEST_F(AvatarLocomotionTest, SpecialsOffHangTheArmsWithTheLegs)
{
    // The hand holds 7406, which would rest the arms at -30 and 5 as in the test above. This owner
    // flag has to win over the item, so 270 and 280 are expected instead.
    m_record.m_ownerStateFlags = 0x10000;
    m_record.m_clothes[kSlotHand] = 7406;
    RunPose(40);
    EXPECT_NEAR(m_record.m_backArmAngle, 270, 0.01f);
    EXPECT_NEAR(m_record.m_frontArmAngle, 280, 0.01f);
}

}  // namespace
