// The hand items with emitters, held by the lab's avatar: the lightning umbrella's glow cycle while
// closed, its open drawing while striking, and its emitters at the tip, the hand and the strike
// point; the love-charged hands' four emitters on the two hands.
#include "itemrender/LightningUmbrellaRenderObject.h"
#include "itemrender/LoveChargedHandsRenderObject.h"
#include "avatar/AvatarGeometry.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kUmbrella = 11292;
constexpr uint16_t kLoveHands = 10652;

class LightningUmbrellaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    LightningUmbrellaRenderObjectTest()
    {
        AddItem(kUmbrella, kSlotHand, 0, 1, "particles8.hxtex").animInterval = 100;
        AddItem(kLoveHands, kSlotHand);
    }
    AvatarRenderData& Hold(uint16_t hand)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, hand, 0, 0, 0});
        Frame();
        return d;
    }
    std::vector<ItemSpriteRow> Umbrella() { return SpritesOf(ItemSheet(kUmbrella)); }
    LightningUmbrellaRenderObject* UmbrellaObject()
    {
        return RegistryObject<LightningUmbrellaRenderObject>(kUmbrella);
    }
};

// Closed, the umbrella is cell (0, 1) with the glow cell (1, 1) over it: no glow for the first
// second of the cycle, half at 1.5 s, full from 2 s to 4 s, half again at 4.5 s.
TEST_F(LightningUmbrellaRenderObjectTest, ClosedUmbrellaGlowsOnAFiveSecondCycle)
{
    AvatarRenderData& d = Hold(kUmbrella);
    auto* umbrella = UmbrellaObject();
    ASSERT_NE(umbrella, nullptr);
    struct Case {
        float seconds;
        uint32_t alpha;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 127}, Case{3.0f, 255}, Case{4.5f, 127}, Case{6.0f, 0}}) {
        SCOPED_TRACE(c.seconds);
        umbrella->GetState(&d)->m_glowSeconds = c.seconds;
        LogDraws();
        umbrella->m_pAvatarRenderData = &d;
        umbrella->RenderHandItem(100.0f, 150.0f, 0.0f, kUmbrella, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
        const std::vector<ItemSpriteRow> drawn = Umbrella();
        ASSERT_GE(drawn.size(), 2u);
        const ItemSpriteRow& closed = drawn[drawn.size() - 2];
        const ItemSpriteRow& glow = drawn.back();
        EXPECT_EQ((ItemCell{closed.cellX, closed.cellY}), (ItemCell{0, 1}));
        EXPECT_EQ((ItemCell{glow.cellX, glow.cellY}), (ItemCell{1, 1}));
        EXPECT_EQ(glow.color & 0xFF, c.alpha);
    }
    // In a frame the glow drawn is the cycle's; it starts again once it passes five seconds.
    umbrella->GetState(&d)->m_glowSeconds = 3.0f;
    Frame(16);
    ASSERT_GE(Umbrella().size(), 2u);
    EXPECT_EQ(Umbrella().back().color & 0xFF, 255u);
    umbrella->GetState(&d)->m_glowSeconds = 4.99f;
    Frame(16);
    EXPECT_EQ(umbrella->GetState(&d)->m_glowSeconds, 0.0f);
}

// Striking (punch effect 231) opens it: the arm at 200 degrees is drawn at 180, the open cell turned
// to 270 with its axes' scales swapped, flipped upside down for a left-facing avatar; the handle in
// the hand.
TEST_F(LightningUmbrellaRenderObjectTest, OpenWhileStrikingTurnedWithTheArm)
{
    AvatarRenderData& d = Hold(kUmbrella);
    auto* umbrella = UmbrellaObject();
    ASSERT_NE(umbrella, nullptr);
    d.m_scale = {1.0f, 2.0f};
    umbrella->m_scale = d.m_scale;
    d.m_punchEffectId = 231;
    d.m_animState = kAnimPunch;
    umbrella->m_pAvatarRenderData = &d;
    umbrella->Update();
    struct Case {
        bool facingLeft;
        float angle;
        bool mirror;
        bool flipY;
    };
    for (const Case& c : {Case{true, 200, false, true}, Case{false, 200, false, false}, Case{true, 150, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.facingLeft << " " << c.angle);
        LogDraws();
        umbrella->RenderHandItem(100.0f, 150.0f, c.angle, kUmbrella, 0xFFFFFFFF, 0xFFFFFFFF, c.facingLeft, 0);
        const std::vector<ItemSpriteRow> drawn = Umbrella();
        ASSERT_EQ(drawn.size(), 1u);
        const float a = std::min(c.angle, 180.0f);
        EXPECT_EQ(drawn[0].cellY, 1);
        EXPECT_GE(drawn[0].cellX, 2);
        EXPECT_FLOAT_EQ(drawn[0].rotation, a + 90.0f);
        EXPECT_EQ(drawn[0].size, (CL_Vec2<float>{2.0f, 1.0f}));
        EXPECT_EQ(drawn[0].mirror, c.mirror);
        EXPECT_EQ(drawn[0].flipY, c.flipY);
        EXPECT_EQ(drawn[0].alignment, 1u);
        EXPECT_EQ(drawn[0].at, LightningUmbrellaRenderObject::GetHandlePoint(100.0f, 150.0f, a, c.facingLeft, {},
                                                                             d.m_scale));
    }
}

// The tip 30 pixels ahead of the shoulder (7 behind and 12 above the point) on the ground, 30
// above it in the air; the handle 14 along the arm and 3 across it.
TEST_F(LightningUmbrellaRenderObjectTest, TipAndHandlePoints)
{
    struct TipCase {
        bool onGround;
        bool facingLeft;
        CL_Vec2<float> offset;
        CL_Vec2<float> tip;
    };
    for (const TipCase& c : {TipCase{true, false, {0, 0}, {123, 88}}, TipCase{true, true, {0, 0}, {77, 88}},
                             TipCase{false, false, {2, 1}, {95, 59}}}) {
        EXPECT_EQ(LightningUmbrellaRenderObject::GetTipPoint({100, 100}, c.onGround, c.facingLeft, c.offset, {1, 1}),
                  c.tip)
            << c.onGround << c.facingLeft;
    }
    // At 90 degrees the arm points ahead: the handle 14 ahead and 3 up; at 180 straight up.
    struct HandleCase {
        float angle;
        bool facingLeft;
        CL_Vec2<float> handle;
    };
    for (const HandleCase& c : {HandleCase{90, false, {107, 85}}, HandleCase{90, true, {93, 85}},
                                HandleCase{180, false, {90, 74}}}) {
        const CL_Vec2<float> h = LightningUmbrellaRenderObject::GetHandlePoint(100, 100, c.angle, c.facingLeft, {},
                                                                              {1, 1});
        EXPECT_NEAR(h.x, c.handle.x, 1e-4f) << c.angle << c.facingLeft;
        EXPECT_NEAR(h.y, c.handle.y, 1e-4f) << c.angle << c.facingLeft;
    }
}

// Standing: the hand's emitter (924) runs at the hand, 5 particles a second. A jump start stops it
// and sparks (923) at the tip; a strike runs 924 at the strike point at 15 every 0.3 s with the
// strike (922) there.
TEST_F(LightningUmbrellaRenderObjectTest, EmittersAtHandTipAndStrike)
{
    AvatarRenderData& d = Hold(kUmbrella);
    auto* umbrella = UmbrellaObject();
    ASSERT_NE(umbrella, nullptr);
    Walk(0.0f);
    Update();
    std::vector<ParticleEmitter*> hand = RunningEmitters(924);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0]->m_vars.m_particlesPerBurst, 5);
    EXPECT_EQ(hand[0]->m_vars.m_interval, 1.0f);
    EXPECT_EQ(hand[0]->m_vars.m_pos, d.GetHandPosition(true, 0.0f));
    EXPECT_TRUE(RunningEmitters(923).empty());

    Fly(-40.0f);
    d.m_animState = kAnimAir;
    umbrella->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(924).empty()) << "a jump start stops the hand";
    const std::vector<ParticleEmitter*> sparks = RunningEmitters(923);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->m_vars.m_pos,
              LightningUmbrellaRenderObject::GetTipPoint(d.m_pos, false, d.m_facingLeft != 0, d.m_renderOffset,
                                                         d.m_scale));
    EXPECT_TRUE(umbrella->GetState(&d)->m_jumpStarted);
    umbrella->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(umbrella->GetState(&d)->m_jumpStarted) << "a start lasts one frame";

    Walk(0.0f);
    d.m_punchEffectId = 231;
    d.m_animState = kAnimPunch;
    d.m_velocity.y = 5.0f;
    umbrella->UpdateEffects(&d, false, false, false, false);
    const CL_Vec2<float> strike = GetLightningUmbrellaTip(&d);
    const std::vector<ParticleEmitter*> strikes = RunningEmitters(922);
    hand = RunningEmitters(924);
    ASSERT_EQ(strikes.size(), 1u);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(strikes[0]->m_vars.m_pos, strike);
    EXPECT_EQ(hand[0]->m_vars.m_pos, strike);
    EXPECT_EQ(hand[0]->m_vars.m_particlesPerBurst, 15);
    EXPECT_FLOAT_EQ(hand[0]->m_vars.m_interval, 0.3f);

    ChangeClothes({});
    for (int32_t effect : {922, 923, 924, 942})
        EXPECT_TRUE(RunningEmitters(effect).empty()) << effect;
}

// The love-charged hands keep 628 and 629 on each hand, 6 pixels along each arm from the shoulders
// (the front one 7 behind and 14 up from the hand point, the back one 8 ahead); walking takes the
// avatar's x; a lost slot is restarted; dying stops all four.
TEST_F(LightningUmbrellaRenderObjectTest, LoveHandsFollowBothHands)
{
    AvatarRenderData& d = Hold(kLoveHands);
    auto* hands = RegistryObject<LoveChargedHandsRenderObject>(kLoveHands);
    ASSERT_NE(hands, nullptr);
    d.m_scale = hands->m_scale = {1.0f, 1.0f};
    struct Case {
        const char* name;
        float vx;
        bool facingLeft;
        float frontX;
        float backX;
    };
    // Arms at 0 degrees hang down: each hand 6 below its shoulder, 14 above the hand point (50, 150).
    for (const Case& c : {Case{"standing", 0, false, 43, 58}, Case{"walking", 40, false, 93, 108},
                          Case{"standing facing left", 0, true, 57, 42}}) {
        SCOPED_TRACE(c.name);
        d.m_pos = {100, 160};
        d.m_velocity = {c.vx, 0};
        d.m_facingLeft = c.facingLeft;
        d.m_handAnchor = {50, 150};
        d.m_frontArmAngle = d.m_backArmAngle = 0.0f;
        hands->UpdateEffects(&d, false, false, false, false);
        for (int32_t effect : {628, 629}) {
            std::vector<ParticleEmitter*> running = RunningEmitters(effect);
            ASSERT_EQ(running.size(), 2u) << effect;
            std::sort(running.begin(), running.end(),
                      [](ParticleEmitter* a, ParticleEmitter* b) { return a->m_vars.m_pos.x < b->m_vars.m_pos.x; });
            const float left = std::min(c.frontX, c.backX);
            const float right = std::max(c.frontX, c.backX);
            EXPECT_NEAR(running[0]->m_vars.m_pos.x, left, 1e-4f);
            EXPECT_NEAR(running[1]->m_vars.m_pos.x, right, 1e-4f);
            for (ParticleEmitter* e : running) {
                EXPECT_NEAR(e->m_vars.m_pos.y, 142.0f, 1e-4f);
                EXPECT_EQ(e->m_vars.m_targetPos, e->m_vars.m_pos);
                EXPECT_EQ(e->m_vars.m_offset, d.m_renderOffset + CL_Vec2<float>(0, 3));
            }
        }
    }
    // Another owner takes the slot of one of the hearts.
    m_particles.GetEmitter(d.m_loveChargedHandsId2)->Setup(700, {0, 0}, 0.0f, false);
    hands->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(RunningEmitters(629).size(), 2u) << "restarted";
    d.m_animState = kAnimDying;
    hands->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(628).empty());
    EXPECT_TRUE(RunningEmitters(629).empty());
    EXPECT_EQ(d.m_loveChargedHandsId1.m_slot, -1);
    EXPECT_EQ(d.m_loveChargedHandsValue2.m_slot, -1);
}

}  // namespace
