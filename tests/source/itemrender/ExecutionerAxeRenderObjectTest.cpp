// The executioner axe worn by the lab's avatar: how it is held in each state, and its two trails
// while the avatar is about on the ground.
#include "itemrender/ExecutionerAxeRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kExecutionerAxe = 9606;
constexpr int32_t kAxeTrail = 344;
constexpr int32_t kAxeSecondTrail = 345;

class ExecutionerAxeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ExecutionerAxeRenderObjectTest() { AddItem(kExecutionerAxe, kSlotHand); }
};

// On the ground in any animation state but standing (0), punching (4), dying (6) and sleeping (9)
// the axe trails effect 344 on the hand slot and 345 in a pool slot of its own; in the air, or in
// the pants that hide it (6294), it does not, and both stop.
TEST_F(ExecutionerAxeRenderObjectTest, TrailsOnlyWhileAboutOnTheGround)
{
    AddItem(6294, kSlotPants);
    struct Case {
        const char* name;
        uint8_t state;
        bool onGround;
        uint16_t pants;
        bool trails;
    };
    const Case cases[] = {
        {"walking", 1, true, 0, true},
        {"standing", 0, true, 0, false},
        {"punching", 4, true, 0, false},
        {"dying", 6, true, 0, false},
        {"sleeping", 9, true, 0, false},
        {"in the air", 2, false, 0, false},
        {"walking in the hiding pants", 1, true, 6294, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, c.pants, 0, 0, kExecutionerAxe, 0, 0, 0});
        auto* axe = RegistryObject<ExecutionerAxeRenderObject>(kExecutionerAxe);
        ASSERT_NE(axe, nullptr);
        // Walking first, so that the trails run when the state under test begins.
        Walk(40.0f);
        Frame();
        d.m_animState = 1;
        d.m_onGround = 1;
        axe->UpdateEffects(&d, false, false, false, false);
        d.m_animState = c.state;
        d.m_onGround = c.onGround;
        axe->UpdateEffects(&d, false, false, false, false);
        const bool handTrail = SlotEmitter(kSlotHand).m_bActive && SlotEmitter(kSlotHand).m_vars.m_effectType == kAxeTrail;
        EXPECT_EQ(handTrail, c.trails);
        EXPECT_EQ(RunningEmitters(kAxeSecondTrail).empty(), !c.trails);
        ChangeClothes({});
        Frame();
        EXPECT_TRUE(RunningEmitters(kAxeSecondTrail).empty()) << "taken off";
    }
}

// Held, or in the air, the axe hangs upright; punching it swings upside down with the arm, and from
// 100 degrees of arm on (facing left, 35 more) it is the raised axe (6, 5), upside down as well.
TEST_F(ExecutionerAxeRenderObjectTest, PunchingSwingsTheAxeUpsideDownAndRaisesItFromTheSwingLimit)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kExecutionerAxe, 0, 0, 0});
    auto* axe = RegistryObject<ExecutionerAxeRenderObject>(kExecutionerAxe);
    ASSERT_NE(axe, nullptr);
    struct Case {
        const char* name;
        uint8_t state;
        float angle;
        bool facingLeft;
        bool raised;
        bool flipY;
    };
    const Case cases[] = {
        {"standing", 0, 99.9f, false, false, false},
        {"in the air", 2, 99.9f, false, false, false},
        {"punching just below the limit", 4, 99.9f, false, false, true},
        {"punching at the limit", 4, 100.0f, false, true, true},
        {"punching left just below the limit", 4, 64.9f, true, false, true},
        {"punching left at the limit", 4, 65.0f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.state;
        axe->m_pAvatarRenderData = &d;
        axe->m_pAvatarRenderer = m_renderer;
        axe->m_scale = {1.0f, 1.0f};
        axe->Update();
        LogDraws();
        axe->RenderHandItem(100.0f, 150.0f, c.angle, kExecutionerAxe, 0xFFFFFFFF, 0xFFFFFFFF, c.facingLeft, 0);
        const std::vector<testsupport::ItemSpriteRow> drawn = SpritesOf(axe->m_pSurface);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].cellX == 6 && drawn[0].cellY == 5, c.raised);
        EXPECT_EQ(drawn[0].flipY, c.flipY);
        EXPECT_EQ(drawn[0].mirror, !c.facingLeft);
    }
}

}  // namespace
