// The spider sniper worn by the lab's avatar: the rest pose and its walking bob, the aim pose's
// 15-degree tilt by the aim direction and its muzzle point, and the two emitters that run only while
// the avatar shoots with punch effect 111.
#include "itemrender/SpiderSniperRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t kSpiderSniper = 11312;

class SpiderSniperRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SpiderSniperRenderObjectTest() { AddItem(kSpiderSniper, kSlotHand); }
    AvatarRenderData& WearSniper()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSpiderSniper, 0, 0, 0});
        Frame();
        m_sniper = RegistryObject<SpiderSniperRenderObject>(kSpiderSniper);
        EXPECT_NE(m_sniper, nullptr);
        return d;
    }
    // The object's update and effects alone, with the avatar in `state` and punch effect `effect`.
    SpiderSniperRenderObject::State& Step(AvatarRenderData& d, uint8_t state, uint32_t effect)
    {
        d.m_animState = state;
        d.m_punchEffectId = effect;
        m_sniper->m_pAvatarRenderData = &d;
        m_sniper->Update();
        m_sniper->UpdateEffects(&d, false, false, false, false);
        return *m_sniper->GetState(&d);
    }
    SpiderSniperRenderObject* m_sniper = nullptr;
};

// Standing on the ground the rifle is held forward: back arm -30, front arm 10, the rifle 8 pixels
// ahead and 4 up turned back by 10 degrees, bobbing only while walking; in the air nothing is posed.
TEST_F(SpiderSniperRenderObjectTest, RestPoseOnTheGround)
{
    AvatarRenderData& d = WearSniper();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        Walk(0.0f);
        SpiderSniperRenderObject::State& s = Step(d, kAnimStand, 0);
        EXPECT_EQ(d.m_backArmAngle, -30.0f);
        EXPECT_EQ(d.m_frontArmAngle, 10.0f);
        EXPECT_EQ(s.m_gunOffset, (CL_Vec2<float>{facingLeft ? -8.0f : 8.0f, -4.0f}));
        EXPECT_EQ(s.m_gunAngle, -10.0f);
        EXPECT_EQ(s.m_armOffset, (CL_Vec2<float>{}));
    }
    // A quarter into the 400 ms bob the arm is 2.5 pixels up.
    Walk(3.0f);
    m_host.gameTick = 400u * 1000u + 100u;
    EXPECT_NEAR(Step(d, kAnimWalk, 0).m_armOffset.y, -2.5f, 1e-4f);
    // Placing a block keeps the avatar's back arm.
    d.m_backArmAngle = 12.0f;
    Walk(0.0f);
    Step(d, kAnimPlace, 0);
    EXPECT_EQ(d.m_backArmAngle, 12.0f);

    Fly(2.0f);
    d.m_backArmAngle = 33.0f;
    d.m_frontArmAngle = 44.0f;
    SpiderSniperRenderObject::State& air = Step(d, kAnimAir, 0);
    EXPECT_EQ(d.m_backArmAngle, 33.0f);
    EXPECT_EQ(d.m_frontArmAngle, 44.0f);
    EXPECT_EQ(air.m_gunOffset, (CL_Vec2<float>{}));
    EXPECT_EQ(air.m_gunAngle, 0.0f);
}

// Shooting raises both arms to -90 and holds the rifle at 90 degrees while the aim is within 15
// degrees of level (either side), else tilted by exactly 15 towards the aim.
TEST_F(SpiderSniperRenderObjectTest, AimTiltsByFifteenDegreesAwayFromLevel)
{
    struct Case {
        float direction;
        float gunAngle;
    };
    const Case cases[] = {{0.0f, 90.0f},   {10.0f, 90.0f},  {-10.0f, 90.0f},  {20.0f, 105.0f}, {90.0f, 105.0f},
                          {-90.0f, 75.0f}, {170.0f, 90.0f}, {160.0f, 105.0f}, {-160.0f, 75.0f}};
    AvatarRenderData& d = WearSniper();
    Walk(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        d.m_frontArmAngle = -90.0f;
        const CL_Vec2<float> hand = d.GetHandPosition(true, 0.0f);
        const float r = c.direction * 3.1415927f / 180.0f;
        d.m_targetPos = hand + CL_Vec2<float>{std::cos(r), std::sin(r)} * 100.0f;
        SpiderSniperRenderObject::State& s = Step(d, kAnimPunch, 111);
        EXPECT_EQ(d.m_backArmAngle, -90.0f);
        EXPECT_EQ(d.m_frontArmAngle, -90.0f);
        EXPECT_NEAR(s.m_gunAngle, c.gunAngle, 1e-4f);
    }
}

// Level aim, facing right at scale 1 with the sway at its zero: the muzzle is 16 + 25 - 1 pixels
// ahead and 14 + 5 up from the body point; both emitters run there while shooting, the shot aimed at
// the aim point, and stop for any other punch effect, an override state or the end of the punch.
TEST_F(SpiderSniperRenderObjectTest, MuzzlePointAndEmittersWhileShooting)
{
    AvatarRenderData& d = WearSniper();
    Walk(0.0f);
    m_host.gameTick = 200u * 1000u;
    d.m_frontArmAngle = -90.0f;
    d.m_targetPos = d.GetHandPosition(true, 0.0f) + CL_Vec2<float>{100.0f, 0.0f};
    SpiderSniperRenderObject::State& s = Step(d, kAnimPunch, 111);
    const float body = d.GetBodyYOffset(true);
    const CL_Vec2<float> muzzle{d.m_pos.x + 40.0f, d.m_pos.y + body - 19.0f};
    EXPECT_NEAR(s.m_itemEffectPos.x, muzzle.x, 1e-3f);
    EXPECT_NEAR(s.m_itemEffectPos.y, muzzle.y, 1e-3f);
    const std::vector<ParticleEmitter*> shot = RunningEmitters(953);
    const std::vector<ParticleEmitter*> flash = RunningEmitters(954);
    ASSERT_EQ(shot.size(), 1u);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(shot[0]->m_vars.m_pos, s.m_itemEffectPos);
    EXPECT_EQ(shot[0]->m_vars.m_targetPos, d.m_targetPos);
    EXPECT_EQ(flash[0]->m_vars.m_pos, s.m_itemEffectPos);

    struct Case {
        const char* name;
        uint8_t state;
        uint32_t effect;
        uint32_t stateFlags2;
    };
    const Case stops[] = {
        {"other punch effect", kAnimPunch, 112, 0},
        {"override state", kAnimPunch, 111, 0x40},
        {"punch over", kAnimStand, 111, 0},
    };
    for (const Case& c : stops) {
        SCOPED_TRACE(c.name);
        Step(d, kAnimPunch, 111);
        ASSERT_EQ(RunningEmitters(953).size(), 1u);
        d.m_stateFlags2 = c.stateFlags2;
        Step(d, c.state, c.effect);
        d.m_stateFlags2 = 0;
        EXPECT_TRUE(RunningEmitters(953).empty());
        EXPECT_TRUE(RunningEmitters(954).empty());
        EXPECT_EQ(d.m_frontArmAngle, 10.0f) << "held forward, not raised";
    }
}

// The rifle is drawn first, turned by the arm angle plus its own, then the front arm over it.
TEST_F(SpiderSniperRenderObjectTest, ArmDrawnOverTheTurnedRifle)
{
    AvatarRenderData& d = WearSniper();
    Walk(0.0f);
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        Step(d, kAnimStand, 0);
        LogDraws();
        m_sniper->m_pAvatarRenderer = m_renderer;
        m_sniper->m_scale = {1.0f, 1.0f};
        m_sniper->RenderHandItem(100.0f, 150.0f, 30.0f, kSpiderSniper, d.m_skinColor, 0xFFFFFFFF, facingLeft, 0);
        const SurfaceAnim* rifle = ItemSheet(kSpiderSniper);
        const SurfaceAnim* arm = m_renderer->m_pPlayerArm;
        const auto& frames = m_log.m_frames;
        const auto drawnFrom = [&](const SurfaceAnim* sheet) {
            return std::find_if(frames.begin(), frames.end(), [&](const auto& f) { return f.frame.sheet == sheet; });
        };
        const auto rifleAt = drawnFrom(rifle);
        const auto armAt = drawnFrom(arm);
        ASSERT_NE(rifleAt, frames.end());
        ASSERT_NE(armAt, frames.end());
        EXPECT_LT(rifleAt, armAt);
        EXPECT_FLOAT_EQ(rifleAt->frame.rotation, facingLeft ? -20.0f : 20.0f);
    }
}

}  // namespace
