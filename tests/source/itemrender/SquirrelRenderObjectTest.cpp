// The squirrel worn by the lab's avatar: its cells by animation state and vertical speed on the
// system clock, its place beside the back by the facing, and the particles it sheds while moving.
#include "itemrender/SquirrelRenderObject.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSquirrel = 6754;
constexpr uint32_t kSquirrelPeriodMs = 100;

class SquirrelRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SquirrelRenderObjectTest()
    {
        ItemInfo& squirrel = AddItem(kSquirrel, kSlotBack);
        squirrel.extraFile = "game/particles_large2.hxtex";
        squirrel.animInterval = static_cast<int32_t>(kSquirrelPeriodMs);
    }
    AvatarRenderData& WearSquirrel()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kSquirrel, 0, 0});
        Frame();
        m_squirrel = RegistryObject<SquirrelRenderObject>(kSquirrel);
        EXPECT_NE(m_squirrel, nullptr);
        m_squirrel->m_pAvatarRenderData = &d;
        m_squirrel->m_pAvatarRenderer = m_renderer;
        m_squirrel->m_scale = {1.0f, 1.0f};
        return d;
    }
    // The back layer alone at (100, 150) at system tick `tick`.
    std::vector<ItemSpriteRow> DrawAt(uint32_t tick)
    {
        m_host.systemTick = tick;
        LogDraws();
        m_squirrel->RenderBackBehind(100.0f, 150.0f, kSquirrel, 0xFFFFFFFF, Record().m_facingLeft != 0);
        return SpritesOf(LoadItemSheet("game/particles_large2.hxtex"));
    }
    int TrailParticles()
    {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type == 31 ? 1 : 0;
        return count;
    }
    SquirrelRenderObject* m_squirrel = nullptr;
};

// Each state plays its list at 100 ms a cell; a state without a list (punching) plays the idle
// cycle; in the air two cells of row 2 by the sign of the vertical speed.
TEST_F(SquirrelRenderObjectTest, CellsByAnimationState)
{
    struct Case {
        const char* name;
        uint8_t state;
        float vy;
        uint32_t tick;
        ItemCell cell;
    };
    const Case cases[] = {
        {"standing, first", kAnimStand, 0.0f, 800000, {0, 0}},
        {"standing, sixth", kAnimStand, 0.0f, 800500, {1, 1}},
        {"punching plays the idle cycle", kAnimPunch, 0.0f, 800700, {3, 1}},
        {"walking", kAnimWalk, 0.0f, 800100, {1, 3}},
        {"rising", kAnimAir, -3.0f, 800000, {2, 2}},
        {"rising, second", kAnimAir, -3.0f, 800100, {3, 2}},
        {"level counts as rising", kAnimAir, 0.0f, 800100, {3, 2}},
        {"falling", kAnimAir, 3.0f, 800000, {0, 2}},
        {"falling, second", kAnimAir, 3.0f, 800300, {1, 2}},
    };
    AvatarRenderData& d = WearSquirrel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.state;
        d.m_velocity = {0.0f, c.vy};
        const std::vector<ItemSpriteRow> drawn = DrawAt(c.tick);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].cellX, c.cell.x);
        EXPECT_EQ(drawn[0].cellY, c.cell.y);
    }
}

// A record with an animation period of 0 still draws (a period of 1 ms) instead of dividing by 0.
TEST_F(SquirrelRenderObjectTest, ZeroPeriodRecordStillDraws)
{
    m_items.Item(kSquirrel).animInterval = 0;
    WearSquirrel();
    const std::vector<ItemSpriteRow> drawn = DrawAt(800003);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellX, 3);
    EXPECT_EQ(drawn[0].cellY, 0);
}

// Centred on the pivot (18, 11) back from the layer point: to the left facing right, to the right
// and mirrored facing left.
TEST_F(SquirrelRenderObjectTest, PlacedByThePivotAndTheFacing)
{
    AvatarRenderData& d = WearSquirrel();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        const CL_Vec2<float> at{facingLeft ? 118.0f : 82.0f, 139.0f};
        testsupport::ExpectSprites(DrawAt(800000), {{0, 0, at, {1, 1}, 1, 0xFFFFFFFF, 0.0f, {}, facingLeft}});
    }
}

// Standing sheds nothing; in any other state about every second draw sheds one particle of legacy
// effect 31 on an ellipse 10 to 13 across and 13 to 22 up and down around a point 6 pixels left of
// and 10 above the squirrel.
TEST_F(SquirrelRenderObjectTest, ShedsParticlesWhileNotStanding)
{
    AvatarRenderData& d = WearSquirrel();
    d.m_animState = kAnimStand;
    for (int i = 0; i < 20; ++i)
        DrawAt(800000);
    EXPECT_EQ(TrailParticles(), 0);
    d.m_animState = kAnimWalk;
    for (int i = 0; i < 40; ++i)
        DrawAt(800000);
    const int shed = TrailParticles();
    EXPECT_GT(shed, 5);
    EXPECT_LT(shed, 35);
    const CL_Vec2<float> centre{82.0f - 6.0f, 139.0f - 10.0f};
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        const Particle* p = m_particles.GetParticle(i);
        if (p->m_type != 31)
            continue;
        const float dx = std::abs(p->m_x - centre.x);
        const float dy = std::abs(p->m_y - centre.y);
        EXPECT_LE(dx, 13.0f + 1e-3f);
        EXPECT_LE(dy, 22.0f + 1e-3f);
        EXPECT_GE((dx / 10.0f) * (dx / 10.0f) + (dy / 13.0f) * (dy / 13.0f), 1.0f - 1e-3f);
    }
}

}  // namespace
