// The scorpion lord staff, the sombrero and the summoning horns worn by the lab's avatar.
#include "itemrender/RadiantDoomStaffRenderObject.h"
#include "itemrender/ScorpionLordStaffRenderObject.h"
#include "itemrender/SombreroAssaultRenderObject.h"
#include "itemrender/SummoningHornsRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kScorpionStaff = 10018;
constexpr uint16_t kSombrero = 10802;
constexpr uint16_t kSummoningHorns = 10016;
constexpr uint16_t kHornsDeviceShirt = 10048;
constexpr uint16_t kRadiantStaff = 9410;

class ScorpionLordStaffRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ScorpionLordStaffRenderObjectTest()
    {
        AddItem(kScorpionStaff, kSlotHand, 1, 1, "particles8.hxtex").animInterval = 100;
        AddItem(kSombrero, kSlotHat).animInterval = 100;
        AddItem(kSummoningHorns, kSlotHat);
        AddItem(kHornsDeviceShirt, kSlotShirt);
        AddItem(kRadiantStaff, kSlotHand, 1, 1, "particles7.hxtex");
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    void FrameAt(uint32_t tick, uint32_t ms = 16)
    {
        m_host.Advance(tick - ItemClock::Now() - ms);
        Frame(ms);
    }
};

// Behind the avatar the staff shows its idle cells (100 ms each) 8 above the layer point in white of
// alpha 225, and (3, 3) while punching with effect 160; a faded pass draws nothing.
TEST_F(ScorpionLordStaffRenderObjectTest, StaffCellsBehindTheAvatar)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScorpionStaff, 0, 0, 0});
    Walk(0.0f);
    FrameAt(600300);
    auto& staff = *RegistryObject<ScorpionLordStaffRenderObject>(kScorpionStaff);
    staff.m_scale = {1.0f, 1.0f};
    LogDraws();
    staff.RenderBehind(100.0f, 150.0f, 0);
    staff.RenderBehind(100.0f, 150.0f, 0x00000080);
    // 6003 mod 5 = 3: (1, 3).
    EXPECT_EQ(DrawsOf(staff.m_pStaffSurface), (std::vector<ItemDrawRow>{{1, 3, {100, 142}, 0xFFFFFFE1, false}}));
    d.m_animState = kAnimPunch;
    d.m_punchEffectId = 160;
    staff.Update();
    LogDraws();
    staff.RenderBehind(100.0f, 150.0f, 0);
    EXPECT_EQ(DrawsOf(staff.m_pStaffSurface), (std::vector<ItemDrawRow>{{3, 3, {100, 142}, 0xFFFFFFE1, false}}));
}

// Walking, the hand slot runs the dust (452) 32 behind the avatar, value 10 facing right; turning
// restarts it on the other side, value 180. The 300 ms tick adds a sparkle (640). Hidden, neither.
TEST_F(ScorpionLordStaffRenderObjectTest, StaffDustAndSparkles)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScorpionStaff, 0, 0, 0});
    auto& staff = *RegistryObject<ScorpionLordStaffRenderObject>(kScorpionStaff);
    Walk(60.0f);
    Frame(16);
    ASSERT_EQ(d.m_animState, kAnimWalk);
    const ParticleEmitter& dust = SlotEmitter(kSlotHand);
    ASSERT_TRUE(IsRunningEffect(dust, 452));
    EXPECT_FLOAT_EQ(dust.m_vars.m_value, 10.0f);
    d.m_facingLeft = 1;
    staff.UpdateEffects(&d, false, false, false, false);
    ASSERT_TRUE(IsRunningEffect(dust, 452));
    EXPECT_FLOAT_EQ(dust.m_vars.m_value, 180.0f);
    EXPECT_FLOAT_EQ(dust.m_vars.m_pos.x, d.m_renderOffset.x + d.m_pos.x - 32.0f);
    const size_t sparkles = Running(640);
    staff.UpdateEffects(&d, true, false, false, false);
    EXPECT_EQ(Running(640), sparkles + 1);

    d.m_ownerStateFlags |= 0x10000;
    staff.UpdateEffects(&d, true, false, false, false);
    EXPECT_FALSE(dust.m_bActive);
    EXPECT_EQ(Running(640), sparkles + 1);
}

// The sombrero shows list B only while walking on the ground; in the air it keeps its last list
// unless it moves right and up or down, which gives list A.
TEST_F(ScorpionLordStaffRenderObjectTest, SombreroListsFollowTheMoves)
{
    AvatarRenderData& d = Wear({kSombrero, 0, 0, 0, 0, 0, 0, 0, 0});
    auto& hat = *RegistryObject<SombreroAssaultRenderObject>(kSombrero);
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> v;
        int32_t mode;
        ItemCell cell;
    };
    // Tick 700100: index 7001 mod 6 = 5 of list B, 7001 mod 8 = 1 of list A, and on in 100 ms steps.
    const Case cases[] = {
        {"walking", true, {60, 0}, 1, {3, 1}},
        {"in the air, moving left", false, {-60, 40}, 1, {2, 0}},
        {"in the air, moving right", false, {60, 40}, 2, {3, 2}},
        {"standing", true, {0, 0}, 0, {0, 3}},
    };
    uint32_t tick = 700100;
    for (const Case& c : cases) {
        d.m_onGround = c.onGround;
        d.m_velocity = c.v;
        FrameAt(tick);
        d.m_onGround = c.onGround;
        d.m_velocity = c.v;
        hat.Update();
        EXPECT_EQ(hat.GetState(&d)->m_mode, c.mode) << c.name;
        EXPECT_EQ(hat.GetState(&d)->m_frame, c.cell) << c.name;
        tick += 100;
    }
}

// The glow's colour cycle: phase 0 from (246, 138, 244), phase 1 half way (180, 140, 33), phase 2 a
// quarter in (249, 188, 61); the horns draw no glow while punching or under the device shirt.
TEST_F(ScorpionLordStaffRenderObjectTest, HornsGlowCycleAndWhenItShows)
{
    EXPECT_EQ(SummoningHornsRenderObject::CycleColor(9000), 0xF48AF6FFu);
    EXPECT_EQ(SummoningHornsRenderObject::CycleColor(10500), 0x218CB4FFu);
    EXPECT_EQ(SummoningHornsRenderObject::CycleColor(11250), 0x3DBCF9FFu);

    AvatarRenderData& d = Wear({kSummoningHorns, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& horns = *RegistryObject<SummoningHornsRenderObject>(kSummoningHorns);
    auto glows = [&] {
        LogDraws();
        horns.RenderFront(100.0f, 150.0f, 0);
        return DrawsOf(horns.m_pGlowSurface).size();
    };
    EXPECT_EQ(glows(), 1u);
    d.m_animState = kAnimPunch;
    EXPECT_EQ(glows(), 0u);
    d.m_animState = kAnimStand;
    ChangeClothes({kSummoningHorns, kHornsDeviceShirt, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(glows(), 0u);
}

// After a pause of 200 ms or more the floating staff shows up at the avatar; within it, it stays
// where it was.
TEST_F(ScorpionLordStaffRenderObjectTest, RadiantStaffSnapsHomeAfterAPause)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRadiantStaff, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& staff = *RegistryObject<RadiantDoomStaffRenderObject>(kRadiantStaff);
    auto& s = *staff.GetState(&d);
    s.m_staffPos = {10.0f, 20.0f};
    m_host.Advance(150);
    staff.Update();
    EXPECT_EQ(s.m_staffPos, (CL_Vec2<float>{10.0f, 20.0f}));
    m_host.Advance(200);
    staff.Update();
    EXPECT_EQ(s.m_staffPos, d.m_pos);
}

// Within 2,000 ms of a death the staff holds at the layer point (30 behind, 5 up) instead of
// following; later it follows by a twentieth of the way a drawing.
TEST_F(ScorpionLordStaffRenderObjectTest, RadiantStaffHoldsStillAfterADeath)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRadiantStaff, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& staff = *RegistryObject<RadiantDoomStaffRenderObject>(kRadiantStaff);
    staff.m_scale = {1.0f, 1.0f};
    auto& s = *staff.GetState(&d);
    staff.OnKilled(&d, 40.0f, 60.0f);
    EXPECT_EQ(s.m_staffPos, (CL_Vec2<float>{40.0f, 60.0f}));
    d.m_animState = kAnimStand;
    staff.RenderFront(100.0f, 150.0f, 0);
    EXPECT_EQ(s.m_staffPos, (CL_Vec2<float>{70.0f, 145.0f}));
    m_host.Advance(2001);
    staff.RenderFront(200.0f, 150.0f, 0);
    EXPECT_NEAR(s.m_staffPos.x, 0.95f * 70.0f + 0.05f * 170.0f, 0.001f);
    EXPECT_TRUE(s.m_staffMoving);
}

// A moving staff runs 331 from the hand slot and 332 at its tip; hidden, both stop.
TEST_F(ScorpionLordStaffRenderObjectTest, RadiantStaffEmitters)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRadiantStaff, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& staff = *RegistryObject<RadiantDoomStaffRenderObject>(kRadiantStaff);
    staff.GetState(&d)->m_staffMoving = true;
    staff.UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotHand), 331));
    EXPECT_EQ(Running(332), 1u);
    d.m_ownerStateFlags |= 0x10000;
    staff.UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotHand).m_bActive);
    EXPECT_EQ(Running(332), 0u);
}

}  // namespace
