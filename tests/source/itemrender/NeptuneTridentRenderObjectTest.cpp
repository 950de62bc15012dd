// The sea trident worn by the lab's avatar: the turn the hand layer draws it with, and its bolts.
#include "itemrender/NeptuneTridentRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint16_t kTrident = 9758;
constexpr int32_t kTridentBoltEffect = 397;

class NeptuneTridentRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NeptuneTridentRenderObjectTest() { AddItem(kTrident, kSlotHand, 4, 2, "particles8.hxtex"); }

    // Starts a punch (the record's punch state), then lets the key go so that the target stays as
    // the test sets it.
    AvatarRenderData& WearPunching()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTrident, 0, 0, 0});
        Frame();
        HoldPunch(true);
        Update();
        HoldPunch(false);
        return d;
    }
};

// The shoulder is 16 pixels above the avatar's point (100, 160): the turn is the angle between the
// facing direction and the aim, negative while the target is above the shoulder.
TEST_F(NeptuneTridentRenderObjectTest, TurnFollowsTheTargetAndTheFacing)
{
    AvatarRenderData& d = WearPunching();
    struct Case {
        bool facingLeft;
        CL_Vec2<float> target;
        float turn;
    };
    const Case cases[] = {
        {false, {148.0f, 144.0f}, 0.0f},    // level, ahead
        {false, {130.0f, 114.0f}, -45.0f},  // up and ahead
        {false, {130.0f, 174.0f}, 45.0f},   // down and ahead
        {false, {70.0f, 144.0f}, 180.0f},   // level, behind
        {true, {70.0f, 174.0f}, -45.0f},    // facing left: down and ahead mirrors the sign
        {true, {70.0f, 114.0f}, 45.0f},     // facing left: up and ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y << (c.facingLeft ? " left" : " right"));
        ASSERT_EQ(d.m_animState, kAnimPunch);
        d.m_facingLeft = c.facingLeft;
        d.m_targetPos = c.target;
        Draw();
        EXPECT_NEAR(d.m_handItemRotation, c.turn, 0.01f);
    }
}

// Out of the punch the trident hangs straight (0); with the item visuals suppressed it follows the
// front arm, mirrored by the facing; a suppressed punch fires nothing.
TEST_F(NeptuneTridentRenderObjectTest, RestingTurnAndSuppressedPunch)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTrident, 0, 0, 0});
    d.m_handItemRotation = 33.0f;
    Frame();
    EXPECT_FLOAT_EQ(d.m_handItemRotation, 0.0f);
    d.m_ownerStateFlags |= 0x10000;
    HoldPunch(true);
    for (int frame = 0; frame < 20; ++frame) {
        Update();
        d.m_facingLeft = 1;
        d.m_frontArmAngle = 20.0f;
        Draw();
        EXPECT_TRUE(RunningEmitters(kTridentBoltEffect).empty());
        EXPECT_FLOAT_EQ(d.m_handItemRotation, -20.0f);
    }
}

// Bolts come once per 0.1 s of frame time: with 16 ms frames the timer passes 0.1 after seven frames
// and the eighth fires; each bolt starts 8 x |scale| (scale (1, 1): 11.31 pixels) along the aim,
// turned by the trident's turn, with the values 2 and 7 and the punch target.
TEST_F(NeptuneTridentRenderObjectTest, BoltsComeOncePerTenthOfASecond)
{
    AvatarRenderData& d = WearPunching();
    int fired = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        d.m_targetPos = {148.0f, 144.0f};
        Update();
        const size_t before = RunningEmitters(kTridentBoltEffect).size();
        Draw();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        const std::vector<ParticleEmitter*> bolts = RunningEmitters(kTridentBoltEffect);
        if (bolts.size() > before) {
            ++fired;
            EXPECT_EQ(frame % 8, 0) << frame;
            const ParticleEmitterVars& bolt = bolts.back()->m_vars;
            EXPECT_NEAR(bolt.m_pos.x, 100.0f + 8.0f * std::sqrt(2.0f), 0.01f);
            EXPECT_FLOAT_EQ(bolt.m_pos.y, 144.0f);
            EXPECT_FLOAT_EQ(bolt.m_value, 0.0f);
            EXPECT_EQ(bolt.m_cell, (CL_Vec2<int>{2, 7}));
            EXPECT_EQ(bolt.m_targetPos, (CL_Vec2<float>{148.0f, 144.0f}));
        }
        HoldPunch(frame % 2 == 0);
        m_particles.Update();
    }
    EXPECT_EQ(fired, 5);
}

}  // namespace
