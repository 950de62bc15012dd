// The skull of burning horrors worn by the lab's avatar: which flames burn by motion and the hiding
// terms, the skull flame at the punch origin while punching, and the glow pulse that starts again
// after a punch.
#include "itemrender/SkullOfBurningHorrorsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSkull = 11316;
constexpr int32_t kSkullFlame = 963;

class SkullOfBurningHorrorsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SkullOfBurningHorrorsRenderObjectTest()
    {
        AddItem(kSkull, kSlotHand, 0, 2, "particles8.hxtex");
        AddItem(10048, kSlotShirt);
    }
    AvatarRenderData& WearSkull(uint16_t shirt = 0)
    {
        AvatarRenderData& d = Wear({0, shirt, 0, 0, 0, kSkull, 0, 0, 0});
        Frame();
        // The avatar dressed before is gone without taking its flames off.
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        m_skull = RegistryObject<SkullOfBurningHorrorsRenderObject>(kSkull);
        EXPECT_NE(m_skull, nullptr);
        return d;
    }
    // The object's update and effects alone, at tick `now`.
    void Step(AvatarRenderData& d, uint32_t now)
    {
        m_host.nowTick = now;
        m_skull->m_pAvatarRenderData = &d;
        m_skull->Update();
        m_skull->UpdateEffects(&d, false, false, false, false);
    }
    SkullOfBurningHorrorsRenderObject* m_skull = nullptr;
};

// The skull flame burns while standing, the trail joins at a squared speed of 0.01; a device shirt,
// death, sleep or a hidden avatar put both out.
TEST_F(SkullOfBurningHorrorsRenderObjectTest, FlamesByMotionAndHidingTerms)
{
    struct Case {
        const char* name;
        uint16_t shirt;
        uint8_t state;
        CL_Vec2<float> velocity;
        bool plainForm;
        size_t flames;
    };
    const Case cases[] = {
        {"standing", 0, kAnimStand, {0.0f, 0.0f}, false, 1},
        {"just too slow", 0, kAnimWalk, {0.09f, 0.0f}, false, 1},
        {"moving", 0, kAnimWalk, {0.06f, 0.08f}, false, 2},
        {"device shirt", 10048, kAnimStand, {1.0f, 0.0f}, false, 0},
        {"dying", 0, kAnimDying, {1.0f, 0.0f}, false, 0},
        {"asleep", 0, kAnimSleep, {1.0f, 0.0f}, false, 0},
        {"hidden", 0, kAnimWalk, {1.0f, 0.0f}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearSkull(c.shirt);
        d.m_velocity = c.velocity;
        d.m_animState = c.state;
        if (c.plainForm)
            d.m_ownerStateFlags |= 0x10000;
        Step(d, m_host.nowTick + 16);
        EXPECT_EQ(RunningEmitters(kSkullFlame).size(), c.flames);
    }
}

// Punching, facing right at scale 1 with the aim to the right: the skull flame sits at the punch
// origin, the shoulder (7 back, 12 up) lifted 21 and moved 8 towards the aim, with the offset
// (2, -2); the arm is forced to -90 and no glow pass is drawn.
TEST_F(SkullOfBurningHorrorsRenderObjectTest, PunchFlameAtThePunchOrigin)
{
    AvatarRenderData& d = WearSkull();
    d.m_velocity = {};
    d.m_animState = kAnimPunch;
    d.m_targetPos = d.m_pos + CL_Vec2<float>{100.0f, 0.0f};
    Step(d, m_host.nowTick + 16);
    const CL_Vec2<float> origin{d.m_pos.x + d.m_renderOffset.x - 7.0f + 8.0f,
                                d.m_pos.y + d.m_renderOffset.y - 12.0f - 21.0f};
    EXPECT_NEAR(m_skull->GetPunchOrigin(&d).x, origin.x, 1e-3f);
    EXPECT_NEAR(m_skull->GetPunchOrigin(&d).y, origin.y, 1e-3f);
    const std::vector<ParticleEmitter*> flames = RunningEmitters(kSkullFlame);
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_NEAR(flames[0]->m_vars.m_pos.x, origin.x, 1e-3f);
    EXPECT_NEAR(flames[0]->m_vars.m_pos.y, origin.y, 1e-3f);
    EXPECT_EQ(flames[0]->m_vars.m_offset, (CL_Vec2<float>{2.0f, -2.0f}));
    EXPECT_EQ(flames[0]->m_vars.m_value, 1.0f);
    // Aimed to the left the origin moves 16 pixels back.
    d.m_targetPos = d.m_pos - CL_Vec2<float>{100.0f, 0.0f};
    EXPECT_NEAR(m_skull->GetPunchOrigin(&d).x, origin.x - 16.0f, 1e-3f);

    d.m_frontArmAngle = 30.0f;
    LogDraws();
    m_skull->m_pAvatarRenderer = m_renderer;
    m_skull->RenderHandItem(d.m_pos.x, d.m_pos.y, 30.0f, kSkull, d.m_skinColor, 0xFFFFFFFF, false, 0);
    EXPECT_EQ(d.m_frontArmAngle, -90.0f);
    const std::vector<ItemSpriteRow> cells = SpritesOf(ItemSheet(kSkull));
    ASSERT_EQ(cells.size(), 1u) << "no glow pass";
    EXPECT_EQ(cells[0].cellY, 2);
    EXPECT_GE(cells[0].cellX, 2) << "a punch cell";
}

// After a punch the glow stays dark for 500 ms, rises to full by 1,000 ms, holds to 2,000 ms and
// fades out by 2,500 ms, drawn as the glow cell (1, 2) in white at that alpha.
TEST_F(SkullOfBurningHorrorsRenderObjectTest, GlowPulseStartsAgainAfterAPunch)
{
    AvatarRenderData& d = WearSkull();
    d.m_velocity = {};
    const uint32_t t0 = m_host.nowTick + 1000;
    d.m_animState = kAnimPunch;
    Step(d, t0 - 100);
    EXPECT_EQ(m_skull->GetState(&d)->m_bPulseRestart, 1);
    d.m_animState = kAnimStand;
    Step(d, t0);
    EXPECT_EQ(m_skull->GetState(&d)->m_bPulseRestart, 0);
    struct Case {
        uint32_t ms;
        float glow;
    };
    const Case cases[] = {{250, 0.0f}, {500, 0.0f}, {750, 0.5f}, {1000, 1.0f}, {2000, 1.0f}, {2250, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Step(d, t0 + c.ms);
        EXPECT_NEAR(m_skull->GetState(&d)->m_glow, c.glow, 1e-3f);
    }
    Step(d, t0 + 1000);
    LogDraws();
    m_skull->m_pAvatarRenderer = m_renderer;
    m_skull->RenderHandItem(d.m_pos.x, d.m_pos.y, 0.0f, kSkull, d.m_skinColor, 0xFFFFFFFF, false, 0);
    const std::vector<ItemSpriteRow> cells = SpritesOf(ItemSheet(kSkull));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].cellX, 0);
    EXPECT_EQ(cells[1].cellX, 1);
    EXPECT_EQ(cells[1].cellY, 2);
    EXPECT_EQ(cells[1].color, 0xFFFFFFFFu);
}

}  // namespace
