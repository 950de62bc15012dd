// The aqua wings and the time artifact worn by the lab's avatar: one splash per jump and per double
// jump, drips while walking (even in plain form), the wing pair and the orbs' travel; the artifact's
// item id, its half circles behind and in front, and the passes that hide it.
#include "itemrender/ArtifactOfTime.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kAquaWings = 10170;
constexpr uint16_t kArtifact = 7174;
constexpr uint16_t kArtifactTwin = 9212;

class AquaWingRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AquaWingRenderObjectTest()
    {
        AddItem(kAquaWings, kSlotBack).extraFile = "game/anything.hxtex";
        AddItem(kArtifact, kSlotHand, 5, 0);
        AddItem(kArtifactTwin, kSlotHand, 5, 0);
    }

    // Whether the frame's update splashed: the back-slot emitter aimed 20 pixels to the right of the
    // avatar and 30 above it (its target outlives the emitter's end).
    bool UpdateSplashes(uint32_t ms = 16)
    {
        SlotEmitter(kSlotBack).m_vars.m_targetPos = {};
        Update(ms);
        const CL_Vec2<float> aim = Record().m_pos + CL_Vec2<float>{20.0f, -30.0f};
        const bool splashed = SlotEmitter(kSlotBack).m_vars.m_targetPos == aim;
        Draw();
        return splashed;
    }
};

TEST_F(AquaWingRenderObjectTest, EachJumpAndDoubleJumpSplashesOnce)
{
    Wear({0, 0, 0, 0, 0, 0, kAquaWings, 0, 0});
    Walk(0.0f);
    EXPECT_FALSE(UpdateSplashes());
    struct Step {
        const char* name;
        bool inAir;
        int32_t airJumps;
        bool splashes;
    };
    const Step steps[] = {
        {"jump", true, 1, true},          {"still rising", true, 1, false}, {"double jump", true, 2, true},
        {"after it", true, 2, false},     {"third jump", true, 3, false},   {"landed", false, 0, false},
        {"jump again", true, 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.inAir)
            Fly(-90.0f);
        else
            Walk(0.0f);
        Owner().m_airJumps = step.airJumps;
        const size_t poolBefore = RunningEmitters(497).size();
        EXPECT_EQ(UpdateSplashes(), step.splashes);
        EXPECT_EQ(RunningEmitters(497).size() > poolBefore, step.splashes);
    }
}

// Walking drips from both wing tips about every 350 ms (give or take 200), even in plain form, where
// the splashes are hidden.
TEST_F(AquaWingRenderObjectTest, WalkingDripsFromBothTips)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kAquaWings, 0, 0});
    d.m_ownerStateFlags |= 0x10000;
    Walk(70.0f);
    size_t drips = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const size_t before = RunningEmitters(498).size();
        Update(50);
        drips += RunningEmitters(498).size() - before;
        Draw();
        m_particles.Update();
    }
    // 2 s of walking: between 2 s / 550 ms and 2 s / 150 ms drips per tip.
    EXPECT_GE(drips, 2u * 3u);
    EXPECT_LE(drips, 2u * 14u);
    Fly(-90.0f);
    Owner().m_airJumps = 1;
    EXPECT_FALSE(UpdateSplashes());
}

// The wings are a mirrored pair 76 pixels apart from "game/wn_quaa.hxtex" (whatever extra file the
// record names); the orbs travel 3 s from one side to the other, rest 2 s and come back.
TEST_F(AquaWingRenderObjectTest, WingPairAndTravellingOrbs)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kAquaWings, 0, 0});
    Walk(0.0f);
    d.m_aquaWingTick1 = m_host.nowTick + 16;
    Frame();
    const std::vector<ItemDrawRow> wings = DrawsOf("game/wn_quaa.hxtex");
    ASSERT_EQ(wings.size(), 2u);
    EXPECT_FLOAT_EQ(wings[1].at.x - wings[0].at.x, 76.0f);
    EXPECT_FALSE(wings[0].mirror);
    EXPECT_TRUE(wings[1].mirror);
    const auto orbSpread = [this] {
        const std::vector<ItemDrawRow> orbs = DrawsOf("game/particles5.hxtex");
        return orbs.size() == 2 ? orbs[0].at.x - orbs[1].at.x : -999.0f;
    };
    std::vector<float> spreads{orbSpread()};
    for (const uint32_t ms : {1500u, 1500u, 1900u, 100u, 1500u, 1500u})
        spreads.push_back((Frame(ms), orbSpread()));
    // Travel, arrival, 2 s of rest, then the way back.
    EXPECT_EQ(spreads, (std::vector<float>{36.0f, 0.0f, -36.0f, -36.0f, -36.0f, 0.0f, 36.0f}));
}

// The artifact reports item 7174 for 9212 too; its particle is drawn behind the avatar on the
// falling half of its 2 s circle and in front on the rising half; a translucent pass hides it, the
// ordinary pass (0) and opaque passes show it.
TEST_F(AquaWingRenderObjectTest, ArtifactCirclesBehindAndInFront)
{
    Wear({0, 0, 0, 0, 0, kArtifactTwin, 0, 0, 0});
    auto* twin = RegistryObject<ArtifactOfTime>(kArtifactTwin);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->m_itemId, kArtifact);
    int behind = 0;
    int front = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frame(100);
        const std::vector<ItemDrawRow> drawn = DrawsOf("game/particles2.hxtex");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].color, 0xFFFFFFE1u);
        (twin->m_phase < twin->m_prevPhase ? behind : front)++;
    }
    EXPECT_GT(behind, 5);
    EXPECT_GT(front, 5);
    struct Pass {
        uint32_t tint;
        bool drawn;
    };
    for (const Pass pass : {Pass{0x404040E0, false}, Pass{0x404040E1, true}}) {
        LogDraws();
        m_renderer->Render(&Record(), 0.0f, 0.0f, pass.tint, nullptr, true);
        EXPECT_EQ(DrawsOf("game/particles2.hxtex").size(), pass.drawn ? 1u : 0u) << std::hex << pass.tint;
    }
}

}  // namespace
