// The one-winged angel and the Ouroboros charm worn by the lab's avatar.
#include "itemrender/OneWingedAngelRenderObject.h"
#include "itemrender/OuroborosCharmRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kAngel = 10748;
constexpr uint16_t kCharm = 11232;

class OneWingedAngelRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    OneWingedAngelRenderObjectTest()
    {
        AddItem(kAngel, kSlotChest);
        AddItem(kCharm, kSlotChest).animInterval = 1000;
    }
};

// Standing: the idle row (row 2) at 200 ms a step, six steps; walking: row 3; any vertical motion:
// the air cell (3, 1). Facing right the wing sits 32 pixels left of the layer point (40 down, bottom
// centre), facing left 32 to the right and mirrored. A pass colour other than 0 draws no wing.
TEST_F(OneWingedAngelRenderObjectTest, WingFollowsTheMotionOnTheFarSide)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kAngel});
    auto* angel = RegistryObject<OneWingedAngelRenderObject>(kAngel);
    ASSERT_NE(angel, nullptr);
    SurfaceAnim* wing = LoadItemSheet("game/gd_snpw.hxtex");
    Frame();
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {"standing", {0.0f, 0.0f}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"walking", {50.0f, 0.0f}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {"falling", {0.0f, 30.0f}, {{3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::pair<int32_t, int32_t>> seen;
        for (int step = 0; step < 12; ++step) {
            Update(100);
            d.m_velocity = c.velocity;
            LogDraws();
            angel->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0);
            for (const ItemDrawRow& row : DrawsOf(wing))
                seen.insert({row.cellX, row.cellY});
        }
        EXPECT_EQ(seen, c.cells);
    }
    d.m_velocity = {};
    d.m_facingLeft = 0;
    LogDraws();
    angel->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0);
    const ItemDrawRow right = DrawsOf(wing).at(0);
    EXPECT_EQ(right.at, (CL_Vec2<float>{kAvatarPos.x - 32.0f, kAvatarPos.y + 40.0f}));
    EXPECT_FALSE(right.mirror);
    d.m_facingLeft = 1;
    LogDraws();
    angel->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0);
    const ItemDrawRow left = DrawsOf(wing).at(0);
    EXPECT_EQ(left.at, (CL_Vec2<float>{kAvatarPos.x + 32.0f, kAvatarPos.y + 40.0f}));
    EXPECT_TRUE(left.mirror);
    LogDraws();
    angel->RenderBehind(kAvatarPos.x, kAvatarPos.y, 0x000000FF);
    EXPECT_TRUE(DrawsOf(wing).empty());
    // The chest piece (7, 6) of its own sheet, in each pass of the chest layer.
    Frame();
    const std::vector<ItemDrawRow> chest = DrawsOf("game/player_chestitem2.hxtex");
    ASSERT_FALSE(chest.empty());
    for (const ItemDrawRow& row : chest) {
        EXPECT_EQ(row.cellX, 7);
        EXPECT_EQ(row.cellY, 6);
    }
}

// Walking keeps the feather trail 717 (its slot in the avatar's record); standing or taking the
// item off stops it and forgets the slot.
TEST_F(OneWingedAngelRenderObjectTest, FeatherTrailWhileWalking)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kAngel});
    auto* angel = RegistryObject<OneWingedAngelRenderObject>(kAngel);
    ASSERT_NE(angel, nullptr);
    EXPECT_EQ(d.m_oneWingedAngelValue.m_slot, -1);
    Walk(50.0f);
    angel->UpdateEffects(&d, false, false, false, false);
    ASSERT_NE(GetWorldParticleManager()->GetEmitter(d.m_oneWingedAngelValue), nullptr);
    const ParticleEmitter* trail = GetWorldParticleManager()->GetEmitter(d.m_oneWingedAngelValue);
    EXPECT_EQ(trail->m_vars.m_effectType, 717);
    EXPECT_GE(trail->m_vars.m_interval, 0.05f);
    EXPECT_LE(trail->m_vars.m_interval, 0.3f);
    angel->OnUnequip(&d);
    EXPECT_EQ(d.m_oneWingedAngelValue.m_slot, -1);
    EXPECT_FALSE(trail->m_bActive);
}

// The period below 4800 ms becomes 4800: the ring is full size at 0 s, 0.8 at 2.4 s and full again
// at 4.8 s, its outer layer at alpha 0.7, 0.3, 0.7. It turns 60 degrees a second (1.2 per 20 ms),
// three times as fast while punching, when the outer layer holds alpha 0.8 (204). A translucent pass
// draws no ring.
TEST_F(OneWingedAngelRenderObjectTest, CharmRingTurnsBreathesAndFades)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kCharm});
    auto* charm = RegistryObject<OuroborosCharmRenderObject>(kCharm);
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->m_framePeriod, 4800u);
    EXPECT_FLOAT_EQ(charm->m_scaleCurve.Evaluate(2.4f, false), 0.8f);
    EXPECT_FLOAT_EQ(charm->m_alphaCurve.Evaluate(2.4f, false), 0.3f);
    EXPECT_FLOAT_EQ(charm->m_alphaCurve.Evaluate(4.8f, false), 0.7f);
    Frame(20);
    const float before = charm->GetState(&d)->rotation;
    for (int step = 0; step < 50; ++step)
        Frame(20);
    EXPECT_NEAR(charm->GetState(&d)->rotation - before, 60.0f, 0.01f);
    const std::vector<ItemDrawRow> ring = DrawsOf(charm->m_auraSurface);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].cellY, 2);
    EXPECT_EQ(ring[1].cellY, 3);
    HoldPunch(true);
    Frame(20);
    ASSERT_EQ(d.m_animState, kAnimPunch);
    const float punching = charm->GetState(&d)->rotation;
    Frame(20);
    EXPECT_NEAR(charm->GetState(&d)->rotation - punching, 3.6f, 0.01f);
    EXPECT_EQ(DrawsOf(charm->m_auraSurface).at(0).color & 0xFF, 204u);
    LogDraws();
    charm->RenderUnderAvatar(kAvatarPos.x, kAvatarPos.y, 0xFFFFFF80);
    EXPECT_TRUE(DrawsOf(charm->m_auraSurface).empty());
}

// The effect 891 runs while the charm is active, thinner standing (one particle, bursts up to 0.3 s
// apart) than moving (three, up to 0.1 s); dying stops it.
TEST_F(OneWingedAngelRenderObjectTest, CharmEffectDensityAndStop)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kCharm});
    auto* charm = RegistryObject<OuroborosCharmRenderObject>(kCharm);
    ASSERT_NE(charm, nullptr);
    ParticleManager& world = *GetWorldParticleManager();
    struct Case {
        float vx;
        int32_t perBurst;
        float intervalMax;
    };
    for (const Case& c : {Case{0.0f, 1, 0.3f}, Case{40.0f, 3, 0.1f}}) {
        SCOPED_TRACE(c.vx);
        Walk(c.vx);
        charm->UpdateEffects(&d, false, false, false, false);
        const ParticleEmitterVars* vars = world.GetEmitterVars(charm->GetState(&d)->handle);
        ASSERT_NE(vars, nullptr);
        EXPECT_EQ(vars->m_particlesPerBurst, c.perBurst);
        EXPECT_FLOAT_EQ(vars->m_intervalMax, c.intervalMax);
    }
    d.m_animState = kAnimDying;
    charm->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(world.GetEmitterVars(charm->GetState(&d)->handle), nullptr);
}

}  // namespace
