// The scim and the seed gatling gun in the lab avatar's hand: the scim's draw, loop and sheathing
// frames, its aiming effect and tip sparkles; the gun's firing frames and its bob.
#include "itemrender/ScimRenderObject.h"
#include "itemrender/SeedGatlingGunRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kScim = 9116;
constexpr uint16_t kScimSecond = 9118;
constexpr uint16_t kGatling = 11240;

class ScimRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ScimRenderObjectTest()
    {
        // Six frames, the first two of which draw the blade, 100 ms apart.
        for (const uint16_t id : {kScim, kScimSecond}) {
            ItemInfo& scim = AddItem(id, kSlotHand, 0, 2, "particles8.hxtex");
            scim.frameList = "0,2|1,2|2,2|3,2|4,2|5,2";
            scim.secondaryFrameList = "0,3|1,3";
            scim.renderFlags = 0x1;
            scim.animInterval = 100;
        }
        ItemInfo& gun = AddItem(kGatling, kSlotHand, 0, 4, "particles8.hxtex");
        gun.frameList = "0,4|1,4";
        gun.animInterval = 100;
    }

    // One frame, counting the tip sparkles its update starts (they end in the particles' step).
    int SparklesOfAFrame()
    {
        Update();
        const int started = static_cast<int>(RunningEmitters(285).size());
        Draw();
        m_particles.Update();
        return started;
    }

    // Frames of `ms` at the lab's clock until tick `tick`.
    void FrameAt(uint32_t tick)
    {
        const uint32_t step = tick - m_host.nowTick;
        Frame(step);
    }
};

// A walk started at 200000: draw frames 0 and 1, then the loop 2..5 one period ahead (5 first);
// stopping at 200800 keeps the loop running for 2 s on the clock's own phase, then the draw
// frames run backwards to 0 and stay there.
TEST_F(ScimRenderObjectTest, DrawLoopAndSheathFrames)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScim, 0, 0, 0});
    auto* scim = RegistryObject<ScimRenderObject>(kScim);
    ASSERT_NE(scim, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(scim->m_drawFrameCount, 2);
    m_host.nowTick = 199900;
    struct Case {
        uint32_t tick;
        float vx;
        int32_t frame;
    };
    const Case cases[] = {
        {200000, 40, 0}, {200100, 40, 1}, {200200, 40, 5}, {200300, 40, 2}, {200400, 40, 3}, {200500, 40, 4},
        {200600, 40, 5}, {200700, 40, 2}, {200800, 0, 3},  {201900, 0, 2},  {202800, 0, 3},  {202900, 0, 1},
        {203000, 0, 0},  {203100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        Walk(c.vx);
        FrameAt(c.tick);
        EXPECT_EQ(scim->m_frame, c.frame);
    }
    EXPECT_EQ(d.m_scimValue1, 0);
    EXPECT_EQ(d.m_scimValue2, 200800);
}

// While punching the hand slot runs the variant's aim effect (278, 279, ...) with the aim angle
// from the shoulder to the punched tile's centre (straight ahead: 0) and the x scale turned with
// the facing; a change of variant restarts it; letting go stops it. No tip sparkle while punching,
// several while standing.
TEST_F(ScimRenderObjectTest, AimEffectAndTipSparkles)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kScim, 0, 0, 0});
    HoldPunch(true);
    int sparkles = 0;
    for (int frame = 0; frame < 100; ++frame)
        sparkles += SparklesOfAFrame();
    ParticleEmitter& hand = SlotEmitter(kSlotHand);
    EXPECT_TRUE(hand.m_bActive);
    EXPECT_EQ(hand.m_vars.m_effectType, 278);
    EXPECT_NEAR(hand.m_vars.m_value, 0.0f, 0.01f);
    EXPECT_EQ(hand.m_vars.m_scale, (CL_Vec2<float>{1.0f, 1.0f}));
    ChangeClothes({0, 0, 0, 0, 0, kScimSecond, 0, 0, 0});
    Frame();
    EXPECT_EQ(hand.m_vars.m_effectType, 279);
    // The punch turns the avatar to the tile; facing left the effect is mirrored.
    d.m_facingLeft = 1;
    RegistryObject<ScimRenderObject>(kScimSecond)->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(hand.m_vars.m_scale, (CL_Vec2<float>{-1.0f, 1.0f}));
    EXPECT_EQ(sparkles, 0);

    HoldPunch(false);
    Walk(0.0f);
    while (d.m_animState == kAnimPunch)
        Frame();
    for (int frame = 0; frame < 300; ++frame) {
        sparkles += SparklesOfAFrame();
        ASSERT_EQ(d.m_animState, kAnimStand);
    }
    EXPECT_FALSE(hand.m_bActive);
    EXPECT_GT(sparkles, 0);
}

// The gun shows frame 0 unless it fires with a period: then frames 0 and 1 alternate every period.
// It rides the back leg: a leg 3 pixels down draws the gun 3 lower.
TEST_F(ScimRenderObjectTest, GatlingGunFramesAndBob)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kGatling, 0, 0, 0});
    auto* gun = RegistryObject<SeedGatlingGunRenderObject>(kGatling);
    ASSERT_NE(gun, nullptr);
    Frame();
    EXPECT_EQ(gun->m_frame, 0);
    auto drawAtLeg = [&](float leg) {
        d.m_backLegOffset = leg;
        LogDraws();
        gun->RenderHandItem(50.0f, 80.0f, 0.0f, kGatling, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
        return DrawsOf(gun->m_pSurface);
    };
    const std::vector<testsupport::ItemDrawRow> still = drawAtLeg(0.0f);
    ASSERT_FALSE(still.empty());
    const std::vector<testsupport::ItemDrawRow> bobbed = drawAtLeg(3.0f);
    ASSERT_EQ(bobbed.size(), still.size());
    EXPECT_NEAR(bobbed.back().at.y, still.back().at.y + 3.0f, 0.01f);

    HoldPunch(true);
    for (const uint32_t period : {100u, 0u}) {
        SCOPED_TRACE(period);
        gun->m_framePeriod = period;
        for (const uint32_t tick : {300000u, 300100u, 300200u}) {
            m_host.nowTick = tick - 16;
            Frame();
            ASSERT_EQ(d.m_animState, kAnimPunch);
            EXPECT_EQ(gun->m_frame, period == 0 ? 0 : static_cast<int32_t>(tick / 100 % 2));
        }
    }
}

}  // namespace
