// The springy legs worn by the lab's avatar: the body and its two legs in the pants layer, the
// crouch of a charged jump, the release and landing effects, and the feet that take the legs away.
#include "itemrender/SpringyLegsRenderObject.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSpringyLegs = 9950;
constexpr uint16_t kSpringyGroupCFeet = 1012;

class SpringyLegsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SpringyLegsRenderObjectTest()
    {
        AddItem(kSpringyLegs, kSlotPants, 0, 0, "particles8.hxtex").extraFile = "game/particles9.hxtex";
        AddItem(kSpringyGroupCFeet, kSlotFeet);
    }
    AvatarRenderData& WearLegs(uint16_t feet = 0)
    {
        AvatarRenderData& d = Wear({0, 0, kSpringyLegs, feet, 0, 0, 0, 0, 0});
        Frame();
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        m_legs = RegistryObject<SpringyLegsRenderObject>(kSpringyLegs);
        EXPECT_NE(m_legs, nullptr);
        d.m_backLegOffset = 0.0f;
        d.m_frontLegOffset = 0.0f;
        return d;
    }
    std::vector<ItemSpriteRow> Body() { return SpritesOf(LoadItemSheet("game/particles8.hxtex")); }
    std::vector<ItemSpriteRow> Legs() { return SpritesOf(LoadItemSheet("game/particles9.hxtex")); }
    void Effects() { m_legs->UpdateEffects(&Record(), false, false, false, false); }
    SpringyLegsRenderObject* m_legs = nullptr;
};

// At rest the body is cell (4, 20) above two legs (3, 6) nine pixels apart; a charge crouches it
// into (5, 20) with both arms at 90, lowered by min(1, charge / 1.5) x 3 (legs stay).
TEST_F(SpringyLegsRenderObjectTest, BodyCrouchesWhileTheJumpCharges)
{
    struct Case {
        float charge;
        int32_t column;
        float drop;
    };
    const Case cases[] = {{0.0f, 4, 0.0f}, {0.6f, 5, 1.2f}, {1.0f, 5, 2.0f}, {2.0f, 5, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        AvatarRenderData& d = WearLegs();
        d.m_backArmAngle = 0.0f;
        d.m_frontArmAngle = 0.0f;
        Owner().m_jumpCharge = c.charge;
        Draw();
        const std::vector<ItemSpriteRow> body = Body();
        const std::vector<ItemSpriteRow> legs = Legs();
        ASSERT_EQ(body.size(), 1u);
        ASSERT_EQ(legs.size(), 2u);
        EXPECT_EQ(body[0].cellX, c.column);
        EXPECT_EQ(body[0].cellY, 20);
        EXPECT_EQ(body[0].alignment, 2u);
        EXPECT_NEAR(body[0].at.y - legs[0].at.y, c.drop, 1e-4f);
        EXPECT_EQ(legs[0].cellX, 3);
        EXPECT_EQ(legs[0].cellY, 6);
        EXPECT_FLOAT_EQ(legs[1].at.x - legs[0].at.x, 9.0f);
        EXPECT_FLOAT_EQ(d.m_frontArmAngle, c.charge > 0.0f ? 90.0f : 0.0f);
        EXPECT_FLOAT_EQ(d.m_backArmAngle, c.charge > 0.0f ? 90.0f : 0.0f);
        EXPECT_EQ(m_legs->GetLogics()->m_bSpringCharged, c.charge > 0.0f);
    }
}

// Releasing the charge starts 314 at once; 482 follows, 16 pixels up, on the first later frame
// whose vertical speed is exactly 0; a respawn in between cancels it.
TEST_F(SpringyLegsRenderObjectTest, ReleaseThenLanding)
{
    for (const bool respawn : {false, true}) {
        SCOPED_TRACE(respawn);
        AvatarRenderData& d = WearLegs();
        Owner().m_jumpCharge = 0.5f;
        Draw();
        Owner().m_jumpCharge = 0.0f;
        d.m_velocity = {0.0f, -120.0f};
        Effects();
        const std::vector<ParticleEmitter*> release = RunningEmitters(314);
        ASSERT_EQ(release.size(), 1u);
        EXPECT_EQ(release[0]->m_vars.m_pos, d.m_pos);
        EXPECT_TRUE(RunningEmitters(482).empty());
        d.m_velocity = {0.0f, 0.5f};
        Effects();
        EXPECT_TRUE(RunningEmitters(482).empty()) << "still falling";
        if (respawn)
            m_legs->OnRespawned(&d);
        d.m_velocity = {};
        Effects();
        const std::vector<ParticleEmitter*> landing = RunningEmitters(482);
        ASSERT_EQ(landing.size(), respawn ? 0u : 1u);
        if (!respawn) {
            EXPECT_EQ(landing[0]->m_vars.m_pos, (d.m_pos - CL_Vec2<float>{0.0f, 16.0f}));
        }
        Effects();
        EXPECT_EQ(RunningEmitters(314).size(), 1u) << "no second release";
    }
}

// Feet of the offset groups take the springy legs away: the plain legs are drawn instead in an
// opaque pass and nothing in a translucent one. The feet layer keeps its own drawing only while the
// avatar rides its feet item.
TEST_F(SpringyLegsRenderObjectTest, GroupFeetHideTheLegs)
{
    AvatarRenderData& d = WearLegs(kSpringyGroupCFeet);
    for (const uint32_t color : {0xFFFFFFFFu, 0x00000080u}) {
        SCOPED_TRACE(color);
        LogDraws();
        m_legs->m_pAvatarRenderer = m_renderer;
        m_legs->m_pAvatarRenderData = &d;
        m_legs->RenderPants(d.m_pos.x, d.m_pos.y, kSpringyLegs, color, 0, false, 0);
        EXPECT_TRUE(Body().empty());
        EXPECT_TRUE(Legs().empty());
        EXPECT_EQ(SpritesOf(m_renderer->m_pPlayerHorsePants).size(), color == 0xFFFFFFFFu ? 1u : 0u);
    }
    EXPECT_TRUE(m_legs->ReplacesDefaultLayer(kSlotPants));
    EXPECT_EQ(m_legs->ReplacesDefaultLayer(kSlotFeet), !d.IsRidingFeetItem());
    AvatarRenderData& bare = WearLegs();
    m_legs->m_pAvatarRenderData = &bare;
    EXPECT_TRUE(m_legs->ReplacesDefaultLayer(kSlotFeet));
}

}  // namespace
