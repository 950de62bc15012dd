// The robot lord's cape worn by the lab's avatar: its frames by motion, the plate with its pulsing
// glow (frozen by a punch, resumed at the fade-out) and its three emitters.
#include "itemrender/RobotLordsCapeRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRobotCape = 11290;

class RobotLordsCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RobotLordsCapeRenderObjectTest() { AddItem(kRobotCape, kSlotBack, 0, 0, "particles_large3.hxtex"); }

    AvatarRenderData& WearCape()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kRobotCape, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    RobotLordsCapeRenderObject& Cape() { return *RegistryObject<RobotLordsCapeRenderObject>(kRobotCape); }
    std::vector<ItemDrawRow> CapeDraws() { return DrawsOf(Cape().m_pCapeSurface); }
    RobotLordsCapeRenderObject::State& CapeState() { return *Cape().GetState(&Record()); }
};

// Standing and rising show (6, 6), falling (7, 6), walking cycles row 7's first four cells at
// 200 ms and punching (in the air too) its last four at 100 ms. The plate follows on the
// back-front layer: (4, 6) with its glow cell beside it, (5, 6) alone while punching.
TEST_F(RobotLordsCapeRenderObjectTest, CapeFramesFollowTheMotion)
{
    AvatarRenderData& d = WearCape();
    ASSERT_NE(Cape().m_pCapeSurface, nullptr);
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        uint8_t animState;
        std::set<std::pair<int32_t, int32_t>> cape;
        std::set<std::pair<int32_t, int32_t>> plate;
    };
    const std::set<std::pair<int32_t, int32_t>> resting{{4, 6}, {5, 6}};
    for (const Case& c : {Case{"standing", true, {0, 0}, 0, {{6, 6}}, resting},
                          Case{"rising", false, {0, -40}, 2, {{6, 6}}, resting},
                          Case{"falling", false, {0, 40}, 2, {{7, 6}}, resting},
                          Case{"punching in the air", false, {0, 40}, 4, {}, {{5, 6}}},
                          Case{"walking", true, {40, 0}, 1, {}, resting}}) {
        SCOPED_TRACE(c.name);
        d.m_onGround = c.onGround;
        d.m_velocity = c.velocity;
        d.m_animState = c.animState;
        Draw();
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const ItemDrawRow& row : CapeDraws())
            cells.insert({row.cellX, row.cellY});
        const uint32_t now = ItemClock::Now();
        std::set<std::pair<int32_t, int32_t>> cape = c.cape;
        if (c.animState == 4)
            cape = {{4 + static_cast<int32_t>((now / 100) % 4), 7}};
        else if (c.animState == 1)
            cape = {{static_cast<int32_t>((now / 200) % 4), 7}};
        std::set<std::pair<int32_t, int32_t>> expected = cape;
        expected.insert(c.plate.begin(), c.plate.end());
        EXPECT_EQ(cells, expected);
    }
}

// The glow pulses over 2.5 s: dark to 20 %, full from 40 % to 80 %, dark again at the end; a punch
// freezes it and, once it ends, the pulse resumes at 80 % and fades. A hidden avatar keeps its plate
// without the glow cell and its glow stops changing.
TEST_F(RobotLordsCapeRenderObjectTest, GlowPulsesFreezesOnAPunchAndResumesAtItsFadeOut)
{
    AvatarRenderData& d = WearCape();
    RobotLordsCapeRenderObject::State& state = CapeState();
    state.m_startTick = ItemClock::Now();
    struct Step {
        uint32_t ms;
        float glow;
    };
    for (const Step& step : {Step{250, 0.0f}, Step{500, 0.5f}, Step{500, 1.0f}, Step{750, 1.0f}}) {
        Update(step.ms);
        Draw();
        EXPECT_NEAR(state.m_glow, step.glow, 0.02f) << step.ms;
    }
    // 2000 ms in: full. The punch's first frame still moves the pulse (to 96 %), then holds it.
    d.m_animState = kAnimPunch;
    Frame(400);
    EXPECT_NEAR(state.m_glow, 0.2f, 0.02f);
    EXPECT_EQ(state.m_mode, 4);
    Frame(400);
    EXPECT_NEAR(state.m_glow, 0.2f, 0.02f);
    // Released: the pulse goes on from 80 %, here about 250 ms later at 90 % (within a frame),
    // halfway through the fade; starting the pulse afresh would leave it dark.
    d.m_animState = 0;
    Frame();
    Update(250);
    Draw();
    EXPECT_NEAR(state.m_glow, 0.5f, 0.05f);
    const std::vector<ItemDrawRow> plate = CapeDraws();
    ASSERT_EQ(plate.size(), 3u);
    EXPECT_EQ(plate[2].cellX, 5);
    EXPECT_EQ(plate[2].color & 0xFF, static_cast<uint32_t>(255.0f * state.m_glow));

    d.m_ownerStateFlags |= 0x10000;
    const float held = state.m_glow;
    Frame(300);
    EXPECT_FLOAT_EQ(state.m_glow, held);
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const ItemDrawRow& row : CapeDraws())
        cells.insert({row.cellX, row.cellY});
    EXPECT_TRUE(cells.contains({4, 6}));
    EXPECT_FALSE(cells.contains({5, 6}));
}

// Punching runs the two punch emitters (918, 919), moving the third (920) with a fresh interval of
// 0.05 to 0.1 s; a disguised avatar and unequipping stop them.
TEST_F(RobotLordsCapeRenderObjectTest, EmittersFollowPunchesAndMoves)
{
    AvatarRenderData& d = WearCape();
    auto& cape = Cape();
    const auto effects = [&] { cape.UpdateEffects(&d, false, false, false, false); };
    effects();
    EXPECT_TRUE(RunningEmitters(918).empty());
    EXPECT_TRUE(RunningEmitters(920).empty());
    d.m_animState = kAnimPunch;
    effects();
    EXPECT_EQ(RunningEmitters(918).size(), 1u);
    EXPECT_EQ(RunningEmitters(919).size(), 1u);
    d.m_animState = 0;
    d.m_velocity = {0.0f, 0.5f};
    effects();
    EXPECT_TRUE(RunningEmitters(918).empty());
    ASSERT_EQ(RunningEmitters(920).size(), 1u);
    const float interval = RunningEmitters(920)[0]->m_vars.m_interval;
    EXPECT_GE(interval, 0.05f);
    EXPECT_LE(interval, 0.1f);
    d.m_isDisguised = 1;
    effects();
    EXPECT_TRUE(RunningEmitters(920).empty());
    d.m_isDisguised = 0;
    effects();
    EXPECT_EQ(RunningEmitters(920).size(), 1u);
    cape.OnUnequip(&d);
    EXPECT_TRUE(RunningEmitters(920).empty());
}

}  // namespace
