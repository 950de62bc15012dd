// The party wagon's exhaust and muzzle, and the turtle blimp's lights, hand item and shot flash.
#include "itemrender/TMNTPartyWagonRenderObject.h"
#include "itemrender/TurtleBlimpRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kPartyWagon = 10990;
constexpr uint16_t kTurtleBlimp = 10998;

class TMNTPartyWagonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TMNTPartyWagonRenderObjectTest()
    {
        AddItem(kPartyWagon, kSlotFeet);
        ItemInfo& blimp = AddItem(kTurtleBlimp, kSlotHand, 17, 1, "particles8.hxtex");
        blimp.visualEffect = 6;
        blimp.extraFile = "game/particles2.hxtex";
    }
};

// The exhaust (771) runs only while the wagon drives sideways, 29 pixels behind the centre and 4 up;
// a disguised or plain-form avatar switches it off at once.
TEST_F(TMNTPartyWagonRenderObjectTest, ExhaustRunsWhileDrivingSideways)
{
    AvatarRenderData& d = Wear({0, 0, 0, kPartyWagon, 0, 0, 0, 0, 0});
    auto* wagon = RegistryObject<TMNTPartyWagonRenderObject>(kPartyWagon);
    ASSERT_NE(wagon, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(771).empty());
    struct Case {
        const char* name;
        float vx;
        bool facingLeft;
        float offsetX;
    };
    const Case cases[] = {{"right", 80.0f, false, -29.0f}, {"left", -80.0f, true, 29.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk(c.vx);
        d.m_facingLeft = c.facingLeft ? 1 : 0;
        Frame();
        const std::vector<ParticleEmitter*> exhaust = RunningEmitters(771);
        ASSERT_EQ(exhaust.size(), 1u);
        EXPECT_EQ(exhaust[0]->m_vars.m_offset, (CL_Vec2<float>{c.offsetX, -4.0f}));
    }
    // The clothing pass skips a disguised avatar's objects; the wagon stops its exhaust when asked.
    d.m_disguiseActive = 1;
    wagon->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(771).empty());
    d.m_disguiseActive = 0;
    Frame();
    ASSERT_EQ(RunningEmitters(771).size(), 1u);
    d.m_ownerStateFlags |= 0x10000;
    Frame();
    EXPECT_TRUE(RunningEmitters(771).empty());
}

// The muzzle lies 29 scaled pixels ahead of the centre and 22 up, after the render offset.
TEST_F(TMNTPartyWagonRenderObjectTest, MuzzleFollowsScaleAndOffset)
{
    AvatarRenderData& d = Wear({0, 0, 0, kPartyWagon, 0, 0, 0, 0, 0});
    auto* wagon = RegistryObject<TMNTPartyWagonRenderObject>(kPartyWagon);
    ASSERT_NE(wagon, nullptr);
    EXPECT_EQ(wagon->GetPunchOrigin(nullptr), (CL_Vec2<float>{}));
    d.m_scale = {2.0f, 2.0f};
    d.m_renderOffset = {3.0f, 1.0f};
    d.m_facingLeft = 1;
    EXPECT_EQ(wagon->GetPunchOrigin(&d), (CL_Vec2<float>{100.0f - 52.0f, 160.0f - 42.0f}));
    d.m_facingLeft = 0;
    EXPECT_EQ(wagon->GetPunchOrigin(&d), (CL_Vec2<float>{100.0f + 64.0f, 160.0f - 42.0f}));
    EXPECT_FALSE(wagon->ReplacesDefaultLayer(kSlotFeet));
}

// The blimp's lights (1, 0) and the hand item's second cell (18, 1) share one 2.5 s cycle per
// avatar: dark for the first half second, rising to full at 1 s, full until 2 s, dark again at 2.5 s.
TEST_F(TMNTPartyWagonRenderObjectTest, BlimpLightsFollowTheCycle)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTurtleBlimp, 0, 0, 0});
    Frame();
    auto* blimp = RegistryObject<TurtleBlimpRenderObject>(kTurtleBlimp);
    ASSERT_NE(blimp, nullptr);
    ASSERT_EQ(Owner().m_pet.m_itemId, kTurtleBlimp);
    SurfaceAnim* petSheet = Owner().m_pet.GetSurface();
    ASSERT_NE(petSheet, nullptr);
    const auto alphaOf = [this](SurfaceAnim* sheet, int32_t cx, int32_t cy) -> int {
        for (const ItemDrawRow& row : DrawsOf(sheet))
            if (row.cellX == cx && row.cellY == cy)
                return static_cast<int>(row.color & 0xFF);
        return -1;
    };
    struct Step {
        float timer;
        int alpha;
    };
    // Each drawing's update moves the timer on by the lab's 16 ms frame first.
    const Step steps[] = {{0.25f, 0}, {0.75f, 127}, {1.5f, 255}, {2.25f, 127}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.timer);
        blimp->GetState(&d)->m_lightTimer = step.timer - 0.016f;
        Draw();
        EXPECT_EQ(alphaOf(petSheet, 0, 0), 255);
        EXPECT_EQ(alphaOf(petSheet, 1, 0), step.alpha);
        EXPECT_EQ(alphaOf(blimp->m_pSurface, 18, 1), step.alpha);
    }
    // The timer wraps after 2.5 s.
    blimp->GetState(&d)->m_lightTimer = 2.49f;
    Draw();
    EXPECT_FLOAT_EQ(blimp->GetState(&d)->m_lightTimer, 0.0f);
    EXPECT_EQ(alphaOf(petSheet, 1, 0), 0);
}

// The shot flash (23, 5) shows only within 100 ms of the start of a punch with effect 206, 14 pixels
// ahead of the pet's animated point.
TEST_F(TMNTPartyWagonRenderObjectTest, BlimpShotFlashOnlyRightAfterThePunch)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTurtleBlimp, 0, 0, 0});
    Frame();
    auto* blimp = RegistryObject<TurtleBlimpRenderObject>(kTurtleBlimp);
    ASSERT_NE(blimp, nullptr);
    PetRenderData& pet = Owner().m_pet;
    struct Case {
        uint32_t effect;
        uint32_t punchMs;
        size_t flashes;
    };
    const Case cases[] = {{206, 0, 1}, {206, 99, 1}, {206, 100, 0}, {111, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effect << " at " << c.punchMs);
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = c.effect;
        d.m_punchTime = c.punchMs;
        d.m_punchCount = 1;
        pet.m_facingLeft = 1;
        Draw();
        const std::vector<ItemDrawRow> rows = DrawsOf(blimp->m_pFxSurface9);
        ASSERT_EQ(rows.size(), c.flashes);
        if (!rows.empty()) {
            EXPECT_FLOAT_EQ(rows[0].at.x, pet.GetAnimatedPos().x - 14.0f);
            EXPECT_TRUE(rows[0].mirror);
        }
    }
}

}  // namespace
