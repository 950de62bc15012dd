// The two staffs worn by the lab's avatar: the smores staff's resting arm and its two emitters at
// the tip while punching with punch effect 226; the deepest winter staff's bursts by frame count,
// its arm swing, the seat that quiets it, punch effect 167 and its own tile-hit effect.
#include "itemrender/StaffOfDeepestWinterRenderObject.h"
#include "itemrender/StaffOfSmoresRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint16_t kSmoresStaff = 11248;
constexpr uint16_t kWinterStaff = 10406;

class StaffOfSmoresRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    StaffOfSmoresRenderObjectTest()
    {
        AddItem(kSmoresStaff, kSlotHand);
        AddItem(kWinterStaff, kSlotHand);
    }
    // Dressed in `hand` after one frame, with no emitter left running from before.
    template <typename T>
    T* WearStaff(uint16_t hand)
    {
        Wear({0, 0, 0, 0, 0, hand, 0, 0, 0});
        Frame();
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        T* staff = RegistryObject<T>(hand);
        EXPECT_NE(staff, nullptr);
        if (staff)
            staff->m_pAvatarRenderData = &Record();
        return staff;
    }
    void Pose(uint8_t state, uint32_t effect)
    {
        Record().m_animState = state;
        Record().m_punchEffectId = effect;
    }
};

// The front arm rests at -45 degrees except while punching.
TEST_F(StaffOfSmoresRenderObjectTest, SmoresArmRestsAtMinus45)
{
    auto* staff = WearStaff<StaffOfSmoresRenderObject>(kSmoresStaff);
    ASSERT_NE(staff, nullptr);
    AvatarRenderData& d = Record();
    for (const uint8_t state : {kAnimStand, kAnimWalk, kAnimAir, kAnimPunch}) {
        SCOPED_TRACE(static_cast<int>(state));
        Pose(state, 226);
        d.m_frontArmAngle = 12.0f;
        staff->Update();
        EXPECT_EQ(d.m_frontArmAngle, state == kAnimPunch ? 12.0f : -45.0f);
    }
}

// Punching with effect 226 runs 897 at the tip, 12 pixels along the arm from (8 back, 16 up), with
// six counted bursts, and 899 at (8 back, 16 up) aimed 16 below the aim point; another effect
// starts nothing and stops them.
TEST_F(StaffOfSmoresRenderObjectTest, SmoresTipEmittersWhilePunchingWith226)
{
    struct Case {
        const char* name;
        bool facingLeft;
        float frontArm;
        CL_Vec2<float> tip;
    };
    const Case cases[] = {
        {"facing right, arm level", false, 0.0f, {4.0f, -16.0f}},
        {"facing left, arm at 30", true, 30.0f, {-12.0f * 0.8660254f + 8.0f, -10.0f}},
    };
    auto* staff = WearStaff<StaffOfSmoresRenderObject>(kSmoresStaff);
    ASSERT_NE(staff, nullptr);
    AvatarRenderData& d = Record();
    d.m_targetPos = {180.0f, 120.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_facingLeft = c.facingLeft;
        d.m_frontArmAngle = c.frontArm;
        Pose(kAnimPunch, 226);
        staff->UpdateEffects(&d, false, false, false, false);
        const std::vector<ParticleEmitter*> tip = RunningEmitters(897);
        const std::vector<ParticleEmitter*> aim = RunningEmitters(899);
        ASSERT_EQ(tip.size(), 1u);
        ASSERT_EQ(aim.size(), 1u);
        const float sign = c.facingLeft ? -1.0f : 1.0f;
        EXPECT_EQ(tip[0]->m_vars.m_pos, d.m_pos);
        EXPECT_NEAR(tip[0]->m_vars.m_offset.x, c.tip.x, 1e-4f);
        EXPECT_NEAR(tip[0]->m_vars.m_offset.y, c.tip.y, 1e-4f);
        EXPECT_EQ(tip[0]->m_vars.m_burstsLeft, 6);
        EXPECT_TRUE(tip[0]->m_vars.m_bCountBursts);
        EXPECT_EQ(tip[0]->m_vars.m_value, sign);
        EXPECT_EQ(aim[0]->m_vars.m_offset, (CL_Vec2<float>{-8.0f * sign, -16.0f}));
        EXPECT_EQ(aim[0]->m_vars.m_targetPos, (CL_Vec2<float>{180.0f, 136.0f}));
    }
    for (const auto& [state, effect] : {std::pair<uint8_t, uint32_t>{kAnimPunch, 225}, {kAnimStand, 226}}) {
        SCOPED_TRACE(effect);
        Pose(kAnimPunch, 226);
        staff->UpdateEffects(&d, false, false, false, false);
        ASSERT_EQ(RunningEmitters(897).size(), 1u);
        Pose(state, effect);
        staff->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(RunningEmitters(897).empty());
        EXPECT_TRUE(RunningEmitters(899).empty());
    }
}

// At a steady 20 ms a frame the idle burst of 569 starts on every fourth frame; while punching the
// bursts of 570 and 571 start on every third as well. Punch effect 167 shows none of it.
TEST_F(StaffOfSmoresRenderObjectTest, WinterBurstsByFrameCount)
{
    auto* staff = WearStaff<StaffOfDeepestWinterRenderObject>(kWinterStaff);
    ASSERT_NE(staff, nullptr);
    AvatarRenderData& d = Record();
    m_host.deltaMs = 20;
    struct Case {
        const char* name;
        uint8_t state;
        uint32_t effect;
        int idleEvery;
        int punchEvery;
    };
    const Case cases[] = {
        {"standing", kAnimStand, 0, 4, 0},
        {"punching", kAnimPunch, 0, 4, 3},
        {"punch effect 167", kAnimPunch, 167, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *staff->GetState(&d) = {};
        Pose(c.state, c.effect);
        for (int frame = 1; frame <= 12; ++frame) {
            SCOPED_TRACE(frame);
            m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
            staff->UpdateEffects(&d, false, false, false, false);
            EXPECT_EQ(RunningEmitters(569).size(), c.idleEvery != 0 && frame % c.idleEvery == 0 ? 1u : 0u);
            const size_t punch = c.punchEvery != 0 && frame % c.punchEvery == 0 ? 1u : 0u;
            EXPECT_EQ(RunningEmitters(570).size(), punch);
            EXPECT_EQ(RunningEmitters(571).size(), punch);
        }
    }
    // The bursts are aimed where the avatar aims.
    Pose(kAnimStand, 0);
    d.m_targetPos = {10.0f, 20.0f};
    staff->GetState(&d)->m_itemTimerB = 0.05f;
    staff->UpdateEffects(&d, false, false, false, false);
    const std::vector<ParticleEmitter*> idle = RunningEmitters(569);
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0]->m_vars.m_targetPos, d.m_targetPos);
}

// While punching the back arm turns towards 0 at 900 degrees a second; punch effect 167 leaves the
// arms alone.
TEST_F(StaffOfSmoresRenderObjectTest, WinterArmSwingWhilePunching)
{
    auto* staff = WearStaff<StaffOfDeepestWinterRenderObject>(kWinterStaff);
    ASSERT_NE(staff, nullptr);
    AvatarRenderData& d = Record();
    d.m_frameDelta = 0.02f;
    for (const auto& [effect, back] : {std::pair<uint32_t, float>{0, 12.0f}, {167, 30.0f}}) {
        SCOPED_TRACE(effect);
        Pose(kAnimPunch, effect);
        d.m_backArmAngle = 30.0f;
        staff->Update();
        EXPECT_NEAR(d.m_backArmAngle, back, 1e-4f);
    }
}

// Seated on seat 1604 the idle bursts stop but the punch bursts still start.
TEST_F(StaffOfSmoresRenderObjectTest, WinterSeatQuietsIdleBursts)
{
    auto* staff = WearStaff<StaffOfDeepestWinterRenderObject>(kWinterStaff);
    ASSERT_NE(staff, nullptr);
    AvatarRenderData& d = Record();
    Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
    ASSERT_NE(seat, nullptr);
    seat->SetForegroundRaw(1604);
    d.m_isSeated = 1;
    Pose(kAnimPunch, 0);
    staff->GetState(&d)->m_itemTimerA = 0.025f;
    staff->GetState(&d)->m_itemTimerB = 0.05f;
    staff->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(569).empty());
    EXPECT_EQ(RunningEmitters(570).size(), 1u);
}

// A hit tile shows 572 and 573 at its centre in place of the built-in effects, unless the punch
// effect is 167.
TEST_F(StaffOfSmoresRenderObjectTest, WinterTileHitEffect)
{
    WearStaff<StaffOfDeepestWinterRenderObject>(kWinterStaff);
    AvatarRenderData& d = Record();
    Tile* tile = PunchedTile();
    ASSERT_NE(tile, nullptr);
    for (const auto& [effect, shown] : {std::pair<uint32_t, size_t>{0, 1}, {167, 0}}) {
        SCOPED_TRACE(effect);
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        d.m_punchEffectId = effect;
        d.ShowTileHit(tile);
        const std::vector<ParticleEmitter*> first = RunningEmitters(572);
        ASSERT_EQ(first.size(), shown);
        EXPECT_EQ(RunningEmitters(573).size(), shown);
        if (shown != 0) {
            EXPECT_EQ(first[0]->m_vars.m_pos, tile->GetCenterPos());
        }
    }
}

}  // namespace
