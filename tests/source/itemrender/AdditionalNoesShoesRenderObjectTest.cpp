// The nose shoes, the ambulance and the star aura worn by the lab's avatar: the shoes' own feet and
// nose, the lowered body and the emitter ahead of the arm; the ambulance light's two curves; the
// aura's cell cycle, punch glow and take-off flashes.
#include "itemrender/AdditionalNoesShoesRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNoseShoes = 7950;
constexpr uint16_t kAmbulance = 11076;
constexpr uint16_t kStarAura = 11352;

class AdditionalNoesShoesRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AdditionalNoesShoesRenderObjectTest()
    {
        AddItem(kNoseShoes, kSlotFeet, 3, 2, "particles8.hxtex");
        AddItem(kAmbulance, kSlotHand, 2, 15, "particles4.hxtex");
        AddItem(kStarAura, kSlotBack, 0, 6).extraFile = "game/particles_large2.hxtex";
    }
};

// Far foot, near foot and the nose, 32 pixels apart and the nose at the arm's base point; the body
// sits a pixel lower than without the shoes.
TEST_F(AdditionalNoesShoesRenderObjectTest, ShoesDrawTheirFeetAndNoseAndLowerTheBody)
{
    AvatarRenderData& d = Wear({0, 0, 0, kNoseShoes, 0, 0, 0, 0, 0});
    Frame();
    const std::vector<ItemDrawRow> drawn = DrawsOf(ItemSheet(kNoseShoes));
    ASSERT_EQ(drawn.size(), 3u);
    const ItemDrawRow& far = drawn[0];
    const ItemDrawRow& near = drawn[1];
    const ItemDrawRow& nose = drawn[2];
    EXPECT_EQ(std::make_pair(far.cellX, far.cellY), std::make_pair(3, 5));
    EXPECT_EQ(std::make_pair(near.cellX, near.cellY), std::make_pair(3, 4));
    EXPECT_EQ(std::make_pair(nose.cellX, nose.cellY), std::make_pair(5, 4));
    EXPECT_FLOAT_EQ(far.at.x - near.at.x, 32.0f);
    EXPECT_FLOAT_EQ(nose.at.x, near.at.x + 16.0f + 10.0f);
    const float lowered = d.m_renderOffset.y;
    ChangeClothes({});
    Frame();
    EXPECT_FLOAT_EQ(lowered - d.m_renderOffset.y, 1.0f);
}

// Punch effect 113 puts the feet-slot emitter 15 pixels ahead along the aim with the punch target
// as its target; a seated avatar or the robe shirt stop it.
TEST_F(AdditionalNoesShoesRenderObjectTest, AimedPunchCarriesTheFeetEmitterAheadOfTheArm)
{
    AvatarRenderData& d = Wear({0, 0, 0, kNoseShoes, 0, 0, 0, 0, 0});
    d.m_punchEffectId = 113;
    HoldPunch(true);
    Update();
    ParticleEmitter& feet = SlotEmitter(kSlotFeet);
    feet.Setup(113, {}, 0.0f, false);
    Update();
    auto* shoes = RegistryObject<AdditionalNoesShoesRenderObject>(kNoseShoes);
    ASSERT_NE(shoes, nullptr);
    const CL_Vec2<float> base = AdditionalNoesShoesRenderObject::PointAhead(&d, d.m_pos, false, d.m_scale, false, 0, 0);
    const float aim = std::atan2(d.m_targetPos.y - base.y, d.m_targetPos.x - base.x);
    EXPECT_NEAR(shoes->m_effectPos.x, base.x + 15.0f * std::cos(aim), 0.01f);
    EXPECT_NEAR(shoes->m_effectPos.y, base.y + 15.0f * std::sin(aim), 0.01f);
    EXPECT_EQ(feet.m_vars.m_pos, shoes->m_effectPos);
    EXPECT_EQ(feet.m_vars.m_targetPos, d.m_targetPos);
    d.m_isSeated = 1;
    Update();
    EXPECT_FALSE(feet.m_bActive);
}

// A record whose sheet does not load logs "Error with shoes!" once a second, however often drawn.
TEST_F(AdditionalNoesShoesRenderObjectTest, MissingShoeSheetIsLoggedOnceASecond)
{
    m_items.Item(kNoseShoes).textureFile = "no_such_shoes.hxtex";
    Wear({0, 0, 0, kNoseShoes, 0, 0, 0, 0, 0});
    for (int frame = 0; frame < 30; ++frame)
        Frame(50);
    EXPECT_EQ(ConsoleLinesWith("Error with shoes!"), 2);
}

// Idle, the light fades in from 0.5 s to 1 s, stays until 2 s and fades out by 2.5 s, then the clock
// starts again; a translucent pass draws no light, and the clock stands still in the special
// render modes.
TEST_F(AdditionalNoesShoesRenderObjectTest, AmbulanceLightFollowsItsIdleCurve)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kAmbulance, 0, 0, 0});
    const auto lightAlpha = [this]() -> int {
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kAmbulance)))
            if (row.cellX == 3 && row.cellY == 15)
                return static_cast<int>(row.color & 0xFF);
        return -1;
    };
    struct Step {
        float clock;
        int alpha;
    };
    const Step steps[] = {{0.25f, 0},   {0.5f, 0},   {0.75f, 127}, {1.0f, 255}, {1.25f, 255}, {1.5f, 255},
                          {1.75f, 255}, {2.0f, 255}, {2.25f, 127}, {2.5f, 0},   {0.0f, 0},    {0.25f, 0}};
    for (const Step& step : steps) {
        Frame(250);
        EXPECT_FLOAT_EQ(d.m_ambuLanceValue, step.clock);
        EXPECT_EQ(lightAlpha(), step.alpha) << "clock " << step.clock;
    }
    m_renderer->AddRenderMode(1);
    Frame(250);
    m_renderer->RemoveRenderMode(1);
    EXPECT_FLOAT_EQ(d.m_ambuLanceValue, 0.25f);
    LogDraws();
    m_renderer->Render(&d, 0.0f, 0.0f, 0x80808080, nullptr, true);
    EXPECT_FALSE(DrawsOf(ItemSheet(kAmbulance)).empty());
    EXPECT_EQ(lightAlpha(), -1);
}

// The aura cycles its 18 steps at 100 ms; a take-off shows the first flash row at 80 ms a cell,
// the second from 240 ms on, a mirrored pair 64 pixels apart, upside down while coming down; landing
// ends it, and a boosted jump shows none.
TEST_F(AdditionalNoesShoesRenderObjectTest, StarAuraFlashesAtTakeOff)
{
    Wear({0, 0, 0, 0, 0, 0, kStarAura, 0, 0});
    SurfaceAnim* aura = LoadItemSheet("game/particles_large2.hxtex");
    const auto flashes = [&] {
        std::vector<ItemDrawRow> found;
        for (const ItemDrawRow& row : DrawsOf(aura))
            if (row.cellX >= 10)
                found.push_back(row);
        return found;
    };
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(flashes().empty());
    Fly(-100.0f);
    std::vector<int32_t> columns;
    for (int frame = 0; frame < 5; ++frame) {
        Frame(frame == 0 ? 16 : 80);
        const std::vector<ItemDrawRow> pair = flashes();
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_FLOAT_EQ(pair[1].at.x - pair[0].at.x, 64.0f);
        EXPECT_FALSE(pair[0].mirror);
        EXPECT_TRUE(pair[1].mirror);
        EXPECT_FALSE(pair[0].flipY || pair[1].flipY);
        columns.push_back(pair[0].cellX);
    }
    EXPECT_EQ(columns, (std::vector<int32_t>{10, 11, 12, 13, 14}));
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(flashes().empty());
    // Coming down from 0.2 a second on, the pair is drawn upside down and 64 pixels higher.
    Fly(-100.0f);
    Frame();
    const float risingY = flashes().at(0).at.y;
    for (const auto& [speed, flipped] : {std::pair{0.19f, false}, std::pair{0.2f, true}}) {
        SCOPED_TRACE(speed);
        Fly(speed);
        Frame(16);
        const std::vector<ItemDrawRow> pair = flashes();
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(pair[0].flipY, flipped);
        EXPECT_EQ(pair[1].flipY, flipped);
        EXPECT_NEAR(risingY - pair[0].at.y, flipped ? 64.0f : 0.0f, 1.0f);
    }
    Walk(0.0f);
    Frame();
    Owner().m_bItemJump = true;
    Fly(-100.0f);
    Frame();
    EXPECT_TRUE(flashes().empty());
}

// Punching starts the glow (8, row) and emitter 982, renewed every 800 ms while the punch lasts.
TEST_F(AdditionalNoesShoesRenderObjectTest, StarAuraGlowsAndEmitsWhilePunching)
{
    Wear({0, 0, 0, 0, 0, 0, kStarAura, 0, 0});
    SurfaceAnim* aura = LoadItemSheet("game/particles_large2.hxtex");
    Frame();
    EXPECT_TRUE(RunningEmitters(982).empty());
    HoldPunch(true);
    Frame();
    ASSERT_EQ(RunningEmitters(982).size(), 1u);
    Frame(250);
    const std::vector<ItemDrawRow> drawn = DrawsOf(aura);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].cellX, 0);
    EXPECT_EQ(drawn[1].cellX, 8);
    EXPECT_GT(drawn[1].color & 0xFF, 200u);
    for (int frame = 0; frame < 4; ++frame)
        Frame(250);
    EXPECT_EQ(RunningEmitters(982).size(), 1u);
}

}  // namespace
