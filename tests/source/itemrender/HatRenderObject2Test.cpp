// The small effect items on the lab's avatar: the sparkle hat behind the head and its emitter, the
// hat whose punch with its effect swaps frame lists, the helm placed by the renderer's scale, the
// locket's wings in the air and their jump pulse, and the headgear's dash cell.
#include "itemrender/HatRenderObject2.h"
#include "itemrender/HeartLocketRenderObject.h"
#include "itemrender/HeartthrobHelmRenderObject.h"
#include "itemrender/HermesHeadGearRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kSparkleHat = 8486;
constexpr uint16_t kPunchHat = 9348;
constexpr uint16_t kHelm = 9326;
constexpr uint16_t kLocket = 9344;
constexpr uint16_t kHermes = 9948;

class HatRenderObject2Test : public testsupport::ItemRenderLab {
protected:
    HatRenderObject2Test()
    {
        AddItem(kSparkleHat, kSlotHat, 2, 1, "particles8.hxtex").frameList = "2,1";
        AddItem(kPunchHat, kSlotHat, 0, 1, "particles9.hxtex").frameList = "0,1|1,1";
        m_items.Item(kPunchHat).secondaryFrameList = "4,1|5,1";
        m_items.Item(kPunchHat).animInterval = 100;
        AddItem(kHelm, kSlotHat, 3, 2, "particles8.hxtex");
        AddItem(kLocket, kSlotChest, 1, 1, "particles8.hxtex").frameList = "0,0|1,0|2,0|3,0";
        m_items.Item(kLocket).secondaryFrameList = "0,1";
        AddItem(kHermes, kSlotHat);
    }
};

// The sparkle hat draws nothing on the head: its cell is centred 12 pixels above the hat point, 4
// pixels behind the facing, and its sparkle (250) runs 40 above and 4 behind the avatar; the plain
// form and a body-hiding feet item take it away.
TEST_F(HatRenderObject2Test, SparkleHatBehindTheHead)
{
    AvatarRenderData& d = Wear({kSparkleHat, 0, 0, 0, 0, 0, 0, 0, 0});
    d.m_scale = {1.0f, 1.0f};
    Frame();
    auto* hat = RegistryObject<HatRenderObject2>(kSparkleHat);
    ASSERT_NE(hat, nullptr);
    LogDraws();
    hat->RenderHat(100.0f, 150.0f, kSparkleHat, 0xFFFFFFFF, false);
    EXPECT_TRUE(m_log.m_frames.empty());
    hat->RenderBehind(100.0f, 150.0f, 0);
    const std::vector<ItemSpriteRow> drawn = SpritesOf(ItemSheet(kSparkleHat));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ((ItemCell{drawn[0].cellX, drawn[0].cellY}), (ItemCell{2, 1}));
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{96, 138}));
    EXPECT_EQ(drawn[0].alignment, 1u);
    EXPECT_EQ(drawn[0].color, 0xFFFFFFFFu);

    Update();
    ParticleEmitter& sparkle = SlotEmitter(kSlotHat);
    ASSERT_TRUE(IsRunningEffect(sparkle, 250));
    EXPECT_EQ(sparkle.m_vars.m_pos, d.m_pos + d.m_renderOffset + CL_Vec2<float>(-4, -40));
    d.m_ownerStateFlags |= 0x10000;
    Update();
    Draw();
    EXPECT_FALSE(sparkle.m_bActive) << "plain form";
}

// The punch hat cycles its normal frames at its period, and its second list only while punching
// with effect 119; another punch effect keeps the normal frames.
TEST_F(HatRenderObject2Test, PunchHatSwapsFramesForItsEffect)
{
    struct Case {
        uint32_t effect;
        bool punching;
        std::set<int32_t> columns;
    };
    for (const Case& c : {Case{0, false, {0, 1}}, Case{119, true, {4, 5}}, Case{1, true, {0, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.effect << " " << c.punching);
        AvatarRenderData& d = Wear({kPunchHat, 0, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        d.m_punchEffectId = c.effect;
        HoldPunch(c.punching);
        std::set<int32_t> seen;
        for (int frame = 0; frame < 6; ++frame) {
            d.m_punchEffectId = c.effect;
            Frame(100);
            for (const ItemDrawRow& row : DrawsOf(LoadAvatarSheet("game/particles9.hxtex", 32, 32, false)))
                seen.insert(row.cellX);
        }
        HoldPunch(false);
        EXPECT_EQ(seen, c.columns);
    }
}

// The helm takes the renderer's draw scale, not its own: 16 scaled pixels above the hat point; its
// heart effect (323) runs 30 above the avatar, 1 behind the facing.
TEST_F(HatRenderObject2Test, HelmAtTheRenderersScale)
{
    AvatarRenderData& d = Wear({kHelm, 0, 0, 0, 0, 0, 0, 0, 0});
    d.m_scale = {1.0f, 1.0f};
    Frame();
    auto* helm = RegistryObject<HeartthrobHelmRenderObject>(kHelm);
    ASSERT_NE(helm, nullptr);
    helm->m_scale = {5.0f, 5.0f};
    d.m_headBob = {};
    LogDraws();
    const CL_Vec2<float> drawScale = helm->m_pAvatarRenderer->m_scale;
    helm->RenderHat(100.0f, 150.0f, kHelm, 0xFFFFFFFF, false);
    const std::vector<ItemSpriteRow> drawn = SpritesOf(ItemSheet(kHelm));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ((ItemCell{drawn[0].cellX, drawn[0].cellY}), (ItemCell{3, 2}));
    EXPECT_EQ(drawn[0].size, drawScale);
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{100, 150 - 16 * drawScale.y}));
    Update();
    ParticleEmitter& heart = SlotEmitter(kSlotHat);
    ASSERT_TRUE(IsRunningEffect(heart, 323));
    EXPECT_EQ(heart.m_vars.m_pos,
              d.m_pos + d.m_renderOffset + d.m_bodyDrawOffset + CL_Vec2<float>(-1, -30));
}

// The locket's wings show only in the air, 40 pixels either side and 9 below the behind point, at
// the wing-flap frame; for 600 ms after a jump a copy spreads from 0.9 to 1.4 times and fades, only
// when the renderer passes no colour. Its sparkle (322) runs while moving, 6 behind the facing.
TEST_F(HatRenderObject2Test, LocketWingsInTheAirWithTheJumpPulse)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kLocket});
    d.m_scale = {1.0f, 1.0f};
    Frame();
    auto* locket = RegistryObject<HeartLocketRenderObject>(kLocket);
    ASSERT_NE(locket, nullptr);
    locket->m_scale = {1.0f, 1.0f};
    const auto wings = [&](uint32_t tint) {
        LogDraws();
        locket->RenderBehind(100.0f, 150.0f, tint);
        return SpritesOf(locket->m_wingSurface);
    };
    d.m_onGround = 1;
    EXPECT_TRUE(wings(0).empty());
    d.m_onGround = 0;
    d.m_wingFrame = 2.5f;
    d.m_lastJumpTick = ItemClock::Now() - 300;
    std::vector<ItemSpriteRow> drawn = wings(0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ((ItemCell{drawn[0].cellX, drawn[0].cellY}), (ItemCell{2, 0}));
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{60, 159}));
    EXPECT_EQ(drawn[1].at, (CL_Vec2<float>{140, 159}));
    EXPECT_TRUE(drawn[1].mirror);
    // Half way through the pulse: k = 1.15, alpha 127.
    EXPECT_EQ((ItemCell{drawn[2].cellX, drawn[2].cellY}), (ItemCell{0, 1}));
    EXPECT_NEAR(drawn[2].size.x, 1.15f, 1e-4f);
    EXPECT_NEAR(drawn[2].at.x, 100.0f - 1.15f * 40.0f, 1e-3f);
    EXPECT_EQ(drawn[2].color, 0xFFFFFF7Fu);
    EXPECT_EQ(wings(0x808080FF).size(), 2u) << "no pulse in a tinted pass";
    d.m_lastJumpTick = ItemClock::Now() - 600;
    EXPECT_EQ(wings(0).size(), 2u) << "the pulse is over";

    Walk(40.0f);
    d.m_facingLeft = 0;
    locket->UpdateEffects(&d, false, false, false, false);
    ParticleEmitter& sparkle = SlotEmitter(kSlotChest);
    ASSERT_TRUE(IsRunningEffect(sparkle, 322));
    EXPECT_EQ(sparkle.m_vars.m_pos, d.m_pos + d.m_renderOffset + CL_Vec2<float>(-6, 0));
    Walk(0.0f);
    locket->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(sparkle.m_bActive);
}

// The headgear shows cell (31, 20) while its owner dashes and (30, 20) otherwise.
TEST_F(HatRenderObject2Test, HermesHeadgearDashCell)
{
    Wear({kHermes, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* hermes = RegistryObject<HermesHeadGearRenderObject>(kHermes);
    ASSERT_NE(hermes, nullptr);
    for (const auto& [dash, cell] : {std::pair{0u, ItemCell{30, 20}}, std::pair{5000u, ItemCell{31, 20}},
                                     std::pair{0u, ItemCell{30, 20}}}) {
        Owner().m_dashStartTick = dash;
        Frame();
        ASSERT_EQ(hermes->m_frames.size(), 1u);
        EXPECT_EQ(hermes->m_frames[0], cell) << dash;
    }
}

}  // namespace
