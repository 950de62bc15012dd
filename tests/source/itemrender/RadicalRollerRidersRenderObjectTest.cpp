// The roller skates worn by the lab's avatar: the body's lift, the dance glow's colour rule, the
// skates lowered by the raptor legs, and the trail while rolling on the ground.
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRollerSkates = 10492;
constexpr int32_t kRollerSkatesTrail = 614;

class RadicalRollerRidersRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RadicalRollerRidersRenderObjectTest()
    {
        AddItem(kRollerSkates, kSlotFeet, 0, 0, "particles8.hxtex").frameList = "1,1|2,1";
        AddItem(5088, kSlotShirt);
        AddItem(6294, kSlotPants);
    }
    AvatarRenderData& WearSkates(uint16_t shirt = 0, uint16_t pants = 0)
    {
        AvatarRenderData& d = Wear({0, shirt, pants, kRollerSkates, 0, 0, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    RadicalRollerRidersRenderObject& Skates() { return *RegistryObject<RadicalRollerRidersRenderObject>(kRollerSkates); }
    // The sprites of one feet-layer call at (100, 150) with `color`.
    std::vector<ItemDrawRow> FeetLayer(AvatarRenderData& d, uint32_t color)
    {
        RadicalRollerRidersRenderObject& skates = Skates();
        skates.m_pAvatarRenderData = &d;
        skates.m_pAvatarRenderer = m_renderer;
        skates.m_scale = {1.0f, 1.0f};
        LogDraws();
        skates.RenderFeet(100.0f, 150.0f, kRollerSkates, 0.0f, 0, color, false, false);
        return DrawsOf(skates.m_pSurface);
    }
};

// The body rides 4 pixels up (4 over the height scale), also without an avatar; shirt 5088 or a
// seat keeps it down.
TEST_F(RadicalRollerRidersRenderObjectTest, SkatesLiftTheBody)
{
    AvatarRenderData& d = WearSkates();
    RadicalRollerRidersRenderObject& skates = Skates();
    EXPECT_EQ(skates.GetOffset(nullptr), (CL_Vec2<float>{0.0f, -4.0f}));
    d.m_scale = {1.0f, 2.0f};
    EXPECT_EQ(skates.GetOffset(&d), (CL_Vec2<float>{0.0f, -2.0f}));
    d.m_isSeated = 1;
    EXPECT_EQ(skates.GetOffset(&d), (CL_Vec2<float>{}));
    AvatarRenderData& robed = WearSkates(5088);
    EXPECT_EQ(Skates().GetOffset(&robed), (CL_Vec2<float>{}));
}

// Dancing, the wheels glow (two more sprites) when the colour is 0, has its blue byte at 128 or more
// (negative as a signed word), or has all three colour bytes; a colour with a zero colour byte and
// blue below 128 shows no glow.
TEST_F(RadicalRollerRidersRenderObjectTest, DanceGlowFollowsTheColourRule)
{
    AvatarRenderData& d = WearSkates();
    d.m_animState = kAnimDance;
    struct Case {
        uint32_t color;
        bool glow;
    };
    for (const Case& c : {Case{0x00000000, true}, Case{0xFFFFFFFF, true}, Case{0x800000FF, true},
                          Case{0x7F0101FF, true}, Case{0x00FF00FF, false}, Case{0x7F00FFFF, false}}) {
        SCOPED_TRACE(c.color);
        const size_t drawn = FeetLayer(d, c.color).size();
        // The glow is drawn from the record's sheet too.
        EXPECT_EQ(drawn, c.glow ? 4u : 2u);
    }
}

// With the raptor legs the skates sit 3 times the height scale lower (4.5 times above a scale of 1).
TEST_F(RadicalRollerRidersRenderObjectTest, RaptorLegsLowerTheSkates)
{
    AvatarRenderData& plain = WearSkates();
    const float plainY = FeetLayer(plain, 0xFFFFFFFF).at(0).at.y;
    AvatarRenderData& raptor = WearSkates(0, 6294);
    EXPECT_FLOAT_EQ(FeetLayer(raptor, 0xFFFFFFFF).at(0).at.y, plainY + 3.0f);
}

// Rolling on the ground keeps one trail (614); standing or jumping stops it at once and rolling
// again starts it anew.
TEST_F(RadicalRollerRidersRenderObjectTest, TrailRunsWhileRolling)
{
    AvatarRenderData& d = WearSkates();
    RadicalRollerRidersRenderObject& skates = Skates();
    struct Step {
        const char* name;
        float vx;
        bool onGround;
        size_t trails;
    };
    for (const Step& step : {Step{"rolling", 40, true, 1}, Step{"still rolling", 40, true, 1},
                             Step{"standing", 0, true, 0}, Step{"jumping", 40, false, 0},
                             Step{"rolling again", -40, true, 1}}) {
        SCOPED_TRACE(step.name);
        d.m_velocity = {step.vx, 0.0f};
        d.m_onGround = step.onGround;
        skates.UpdateEffects(&d, false, false, false, false);
        EXPECT_EQ(RunningEmitters(kRollerSkatesTrail).size(), step.trails);
    }
}

}  // namespace
