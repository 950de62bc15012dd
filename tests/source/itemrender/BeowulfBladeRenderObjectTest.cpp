// The Beowulf blade, the champion cape, the black rainbow bow, the black roller skates and the bling
// wings worn by the lab's avatar.
#include "itemrender/BeowulfBladeRenderObject.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kBlade = 11084;
constexpr uint16_t kChampionCape = 10338;
constexpr uint16_t kRainbowBow = 11380;
constexpr uint16_t kBlackRollers = 11382;
constexpr uint16_t kBlingWings = 10168;

class BeowulfBladeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    BeowulfBladeRenderObjectTest()
    {
        AddItem(kBlade, kSlotHand, 6, 2, "particles8.hxtex");
        AddItem(kChampionCape, kSlotBack);
        AddItem(kRainbowBow, kSlotHand, 2, 2, "particles8.hxtex");
        ItemInfo& rollers = AddItem(kBlackRollers, kSlotFeet, 0, 0, "particles8.hxtex");
        rollers.frameList = "1,1|2,1";
        AddItem(kBlingWings, kSlotBack).extraFile = "game/particles_large2.hxtex";
    }

    std::set<int32_t> Columns(SurfaceAnim* sheet)
    {
        std::set<int32_t> columns;
        for (const ItemDrawRow& row : DrawsOf(sheet))
            columns.insert(row.cellX);
        return columns;
    }
};

TEST_F(BeowulfBladeRenderObjectTest, BladeShowsItsNextCellWhilePunching)
{
    Wear({0, 0, 0, 0, 0, kBlade, 0, 0, 0});
    Frame();
    EXPECT_EQ(Columns(ItemSheet(kBlade)), (std::set<int32_t>{6}));
    HoldPunch(true);
    Frame();
    EXPECT_EQ(Columns(ItemSheet(kBlade)), (std::set<int32_t>{7}));
    HoldPunch(false);
    for (int frame = 0; frame < 100 && Record().m_animState == kAnimPunch; ++frame)
        Frame();
    Frame();
    EXPECT_EQ(Columns(ItemSheet(kBlade)), (std::set<int32_t>{6}));
}

// The cape's list follows the velocity: standing and walking (0, 0)/(1, 0), rising (1, 1)/(2, 1),
// falling (2, 0)/(3, 0); at the top of a jump with sideways speed the walk list shows; the front
// cell (0, 1) stays; both 32 pixels above the layer's point.
TEST_F(BeowulfBladeRenderObjectTest, ChampionCapeListFollowsTheVelocity)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kChampionCape, 0, 0});
    SurfaceAnim* cape = LoadItemSheet("game/bf_begchmp.hxtex");
    struct Case {
        CL_Vec2<float> velocity;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {{0, 0}, {1, 0}}},
        {{50.0f, 0.0f}, {{0, 0}, {1, 0}}},
        {{0.0f, -50.0f}, {{1, 1}, {2, 1}}},
        {{0.0f, 50.0f}, {{2, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int frame = 0; frame < 4; ++frame) {
            d.m_velocity = c.velocity;
            m_host.Advance(200);
            Draw();
            const std::vector<ItemDrawRow> drawn = DrawsOf(cape);
            ASSERT_EQ(drawn.size(), 2u);
            cells.insert({drawn[0].cellX, drawn[0].cellY});
            EXPECT_EQ(std::make_pair(drawn[1].cellX, drawn[1].cellY), std::make_pair(0, 1));
            EXPECT_FLOAT_EQ(drawn[0].at.y, drawn[1].at.y);
        }
        EXPECT_EQ(cells, c.cells) << c.velocity.x << ", " << c.velocity.y;
    }
}

// With punch effect 111 the bow snaps both arms onto the target at once and fires its emitter (997)
// at the target from the bow tip at once; another punch neither aims nor shoots.
TEST_F(BeowulfBladeRenderObjectTest, RainbowBowAimsAndShootsWhileDrawn)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kRainbowBow, 0, 0, 0});
    Frame();
    d.m_punchEffectId = 0;
    HoldPunch(true);
    Frame();
    EXPECT_TRUE(RunningEmitters(997).empty());
    EXPECT_FLOAT_EQ(d.m_blackRainbowBowValue, 0.2f);
    d.m_punchEffectId = 111;
    Update();
    EXPECT_FLOAT_EQ(d.m_backArmAngle, d.m_frontArmAngle);
    EXPECT_FLOAT_EQ(d.m_blackRainbowBowValue, 0.0f);
    const std::vector<ParticleEmitter*> shots = RunningEmitters(997);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->m_vars.m_targetPos, d.m_targetPos);
    EXPECT_EQ(shots[0]->m_vars.m_particlesPerBurst, 1);
    Draw();
    // Between aims the back arm swings back toward 0 at 450 degrees a second.
    const float aimed = d.m_backArmAngle;
    Update(100);
    EXPECT_NE(d.m_backArmAngle, aimed);
}

// The black skates lift the body 4 pixels, trail 614 while rolling on the ground and glow with their
// own cells (7..9, 4) while dancing.
TEST_F(BeowulfBladeRenderObjectTest, BlackRollersTrailAndGlowWithTheirCells)
{
    AvatarRenderData& d = Wear({0, 0, 0, kBlackRollers, 0, 0, 0, 0, 0});
    Walk(80.0f);
    Frame();
    EXPECT_EQ(RunningEmitters(614).size(), 1u);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(RunningEmitters(614).empty());
    Frame();
    const float lifted = d.m_renderOffset.y;
    d.m_animState = kAnimDance;
    Draw();
    EXPECT_EQ(Columns(ItemSheet(kBlackRollers)).count(7) + Columns(ItemSheet(kBlackRollers)).count(8) +
                  Columns(ItemSheet(kBlackRollers)).count(9),
              1u);
    d.m_animState = kAnimStand;
    ChangeClothes({});
    Frame();
    EXPECT_FLOAT_EQ(lifted - d.m_renderOffset.y, -4.0f);
}

// The wings are a pair 80 pixels apart; in the air the flap cell follows the wing phase; moving
// keeps the trail (494) and standing stops it, while the sparkles of the 300 ms timer go on.
TEST_F(BeowulfBladeRenderObjectTest, BlingWingsFlapAndTrail)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kBlingWings, 0, 0});
    SurfaceAnim* wings = LoadItemSheet("game/particles_large2.hxtex");
    Walk(60.0f);
    // The effects start once the renderer has drawn the avatar.
    Frame();
    Frame();
    const std::vector<ItemDrawRow> pair = DrawsOf(wings);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_FLOAT_EQ(pair[1].at.x - pair[0].at.x, 80.0f);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), 494));
    Walk(0.0f);
    testsupport::ClearLegacyParticles(m_particles);
    for (int frame = 0; frame < 4; ++frame)
        Frame(300);
    EXPECT_FALSE(IsRunningEffect(SlotEmitter(kSlotBack), 494));
    EXPECT_GT(testsupport::CountLegacyParticles(m_particles, 18), 0);
    Fly(-40.0f);
    Frame();
    d.m_wingFrame = 2.5f;
    Draw();
    EXPECT_EQ(DrawsOf(wings).at(0).cellX, 1);
}

}  // namespace
