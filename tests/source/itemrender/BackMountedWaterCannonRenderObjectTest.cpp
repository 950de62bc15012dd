// The water cannon, the barber set and the battle wyvern worn by the lab's avatar: the cannon's rear
// cycle and recoil, the barber trail behind a moving full set, and the wyvern's idle clock from
// standing to roaring, lying down and sleeping with its snout puffs.
#include "itemrender/BattleWyvernRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCannon = 11046;
constexpr uint16_t kBarberHat = 11360;
constexpr uint16_t kBarberShirt = 11362;
constexpr uint16_t kBarberPants = 11364;
constexpr uint16_t kWyvern = 10668;

class BackMountedWaterCannonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    BackMountedWaterCannonRenderObjectTest()
    {
        AddItem(kCannon, kSlotBack, 16, 2, "particles8.hxtex");
        AddItem(kBarberHat, kSlotHat);
        AddItem(kBarberShirt, kSlotShirt);
        AddItem(kBarberPants, kSlotPants);
        AddItem(kWyvern, kSlotFeet, 0, 0, "particles8.hxtex");
    }

    std::vector<int32_t> CannonColumns()
    {
        std::vector<int32_t> columns;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kCannon)))
            columns.push_back(row.cellX);
        return columns;
    }
};

TEST_F(BackMountedWaterCannonRenderObjectTest, CannonCyclesAndRecoilsWhilePunching)
{
    Wear({0, 0, 0, 0, 0, 0, kCannon, 0, 0});
    Walk(0.0f);
    std::set<int32_t> rear;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(200);
        const std::vector<int32_t> columns = CannonColumns();
        ASSERT_EQ(columns.size(), 2u);
        rear.insert(columns[0]);
        EXPECT_EQ(columns[1], 21);
    }
    EXPECT_EQ(rear, (std::set<int32_t>{16, 17, 18, 19}));
    HoldPunch(true);
    rear.clear();
    for (int frame = 0; frame < 6; ++frame) {
        Frame(200);
        rear.insert(CannonColumns().at(0));
    }
    EXPECT_EQ(rear, (std::set<int32_t>{16, 20}));
}

// The trail (986) runs only while the whole set is worn and the avatar moves, 24 pixels behind it.
TEST_F(BackMountedWaterCannonRenderObjectTest, BarberTrailFollowsAMovingFullSet)
{
    AvatarRenderData& d = Wear({0, kBarberShirt, 0, 0, 0, 0, 0, 0, 0});
    Walk(60.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(986).empty());
    ChangeClothes({kBarberHat, kBarberShirt, kBarberPants, 0, 0, 0, 0, 0, 0});
    Frame();
    ASSERT_EQ(RunningEmitters(986).size(), 1u);
    const ParticleEmitterVars& trail = RunningEmitters(986)[0]->m_vars;
    EXPECT_EQ(trail.m_pos, d.m_pos + d.m_renderOffset);
    EXPECT_FLOAT_EQ(trail.m_offset.x, -24.0f);
    EXPECT_LE(std::fabs(trail.m_offset.y), 4.0f);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(986).empty());
}

// Standing still the wyvern waits 3 s, roars through its 56 cells to 8.6 s, lies down to 9.1 s and
// then sleeps, puffing at its snout on the frames of the 2 s timer; a walk starts the clock again.
TEST_F(BackMountedWaterCannonRenderObjectTest, WyvernIdleClockRoarsLiesDownAndSleeps)
{
    AvatarRenderData& d = Wear({0, 0, 0, kWyvern, 0, 0, 0, 0, 0});
    auto* wyvern = RegistryObject<BattleWyvernRenderObject>(kWyvern);
    ASSERT_NE(wyvern, nullptr);
    EXPECT_EQ(wyvern->m_roarFrames.size(), 56u);
    Walk(0.0f);
    struct Step {
        uint32_t ms;
        int32_t mode;
    };
    // Each step's time since the first frame, when the idle clock started, a millisecond below and at
    // each change: 0, 2999, 3000, 8599, 8600, 9099, 9100 ms.
    const Step steps[] = {{16, 3}, {2999, 3}, {1, 4}, {5599, 4}, {1, 5}, {499, 5}, {1, 7}};
    for (const Step& step : steps) {
        Frame(step.ms);
        EXPECT_EQ(wyvern->m_mode, step.mode) << "after " << m_host.nowTick;
    }
    // The body hangs 10 pixels below the feet, two cells side by side.
    const std::vector<ItemDrawRow> body = DrawsOf(ItemSheet(kWyvern));
    ASSERT_EQ(body.size(), 2u);
    EXPECT_FLOAT_EQ(body[0].at.x - body[1].at.x, -32.0f);
    int puffs = 0;
    for (int frame = 0; frame < 50; ++frame) {
        const size_t before = RunningEmitters(647).size();
        Update(100);
        puffs += RunningEmitters(647).size() > before ? 1 : 0;
        EXPECT_EQ(RunningEmitters(647).size() > before, d.m_effectTicks.tick2000);
        Draw();
    }
    // 5 s of sleep: a puff on every frame of the 2 s timer, and only then.
    EXPECT_GE(puffs, 2);
    Walk(60.0f);
    Frame();
    EXPECT_EQ(wyvern->m_mode, 2);
    EXPECT_EQ(d.m_battleWyvernTick, 0);
}

}  // namespace
