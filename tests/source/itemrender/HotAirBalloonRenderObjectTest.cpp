// The hot-air balloon worn by the lab's avatar: the basket's two halves, the envelope drifting with
// the avatar's motion and flickering while it travels, the burner flame's fades, what hides the
// behind layer, and where the ropes run.
#include "itemrender/HotAirBalloonRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kBalloon = 10666;

class HotAirBalloonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HotAirBalloonRenderObjectTest() { AddItem(kBalloon, kSlotFeet); }
    AvatarRenderData& WearBalloon()
    {
        AvatarRenderData& d = Wear({0, 0, 0, kBalloon, 0, 0, 0, 0, 0});
        Frame();
        return d;
    }
    std::vector<ItemSpriteRow> Basket() { return SpritesOf(LoadItemSheet("game/player_feet_monthly1.hxtex")); }
    // The envelope (row 3) and the flame (cell (7, 2)) of the balloon sheet.
    std::vector<ItemSpriteRow> BalloonCells(int32_t row)
    {
        std::vector<ItemSpriteRow> cells = SpritesOf(LoadItemSheet("game/particles_large2.hxtex"));
        std::erase_if(cells, [row](const ItemSpriteRow& c) { return c.cellY != row; });
        return cells;
    }
    // The envelope's drift: its x from the middle of the basket's halves, in unscaled pixels.
    float Drift()
    {
        const std::vector<ItemSpriteRow> basket = Basket();
        const std::vector<ItemSpriteRow> envelope = BalloonCells(3);
        if (basket.size() != 2 || envelope.size() != 1)
            return 1000.0f;
        return (envelope[0].at.x - (basket[0].at.x + basket[1].at.x) / 2) / basket[0].size.x;
    }
};

// The basket's halves 16 pixels either side of the feet point, 2 below, swapped and mirrored when
// facing left; the envelope 40 above.
TEST_F(HotAirBalloonRenderObjectTest, BasketHalvesAndEnvelope)
{
    AvatarRenderData& d = WearBalloon();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        Draw();
        const std::vector<ItemSpriteRow> basket = Basket();
        const std::vector<ItemSpriteRow> envelope = BalloonCells(3);
        ASSERT_EQ(basket.size(), 2u);
        ASSERT_EQ(envelope.size(), 1u);
        const CL_Vec2<float> s = basket[0].size;
        const float middle = (basket[0].at.x + basket[1].at.x) / 2;
        EXPECT_EQ((ItemCell{basket[0].cellX, basket[0].cellY}), (ItemCell{7, 0}));
        EXPECT_EQ((ItemCell{basket[1].cellX, basket[1].cellY}), (ItemCell{7, 1}));
        EXPECT_FLOAT_EQ(basket[0].at.x - middle, (facingLeft ? 16.0f : -16.0f) * s.x);
        EXPECT_EQ(basket[0].at.y, basket[1].at.y);
        EXPECT_FLOAT_EQ(basket[0].at.y - envelope[0].at.y, 42.0f * s.y);
        for (const ItemSpriteRow& cell : {basket[0], basket[1], envelope[0]}) {
            EXPECT_EQ(cell.alignment, 2u);
            EXPECT_EQ(cell.mirror, facingLeft);
        }
    }
}

// Standing, the envelope swings between -12 and +12 pixels at 6 pixels a second; walking right
// pushes it to +16 at 64 a second and holds it there; it flickers between its two cells every
// 200 ms only while the avatar moves sideways.
TEST_F(HotAirBalloonRenderObjectTest, EnvelopeDriftsAndFlickersWithTheMotion)
{
    WearBalloon();
    Walk(0.0f);
    float low = 1000.0f;
    float high = -1000.0f;
    std::set<int32_t> standingCells;
    for (int step = 0; step < 100; ++step) {
        Frame(100);
        const float drift = Drift();
        low = std::min(low, drift);
        high = std::max(high, drift);
        standingCells.insert(BalloonCells(3).at(0).cellX);
    }
    EXPECT_NEAR(low, -12.0f, 0.7f);
    EXPECT_NEAR(high, 12.0f, 0.7f);
    EXPECT_EQ(standingCells, (std::set<int32_t>{2}));

    Walk(40.0f);
    std::set<int32_t> walkingCells;
    for (int step = 0; step < 30; ++step) {
        Frame(100);
        walkingCells.insert(BalloonCells(3).at(0).cellX);
    }
    // 6.4 pixels a 100 ms step: the step that reaches 16 may pass it by less than one step.
    EXPECT_GE(Drift(), 16.0f);
    EXPECT_LT(Drift(), 16.0f + 6.4f);
    const float held = Drift();
    Frame(100);
    EXPECT_EQ(Drift(), held) << "held at the limit";
    EXPECT_EQ(walkingCells, (std::set<int32_t>{2, 3}));
}

// The flame fades in over a second of vertical motion and, once the motion stops, fades out from
// full over a second, then is gone: half a second of rising gives 127, the stop 255, half a second
// later 127.
TEST_F(HotAirBalloonRenderObjectTest, BurnerFlameFades)
{
    AvatarRenderData& d = WearBalloon();
    const auto flameAlpha = [this]() -> int {
        const std::vector<ItemSpriteRow> flame = BalloonCells(2);
        return flame.empty() ? -1 : static_cast<int>(flame[0].color & 0xFF);
    };
    struct Step {
        const char* name;
        float vy;
        uint32_t ms;
        int alpha;
    };
    const Step steps[] = {
        {"rising starts", -40, 16, 0},       {"half a second up", -40, 500, 127}, {"stopped", 0, 16, 255},
        {"half a second after", 0, 500, 127}, {"a second after", 0, 500, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        d.m_velocity.y = step.vy;
        d.m_onGround = step.vy == 0.0f;
        Update(step.ms);
        d.m_velocity.y = step.vy;
        Draw();
        EXPECT_EQ(flameAlpha(), step.alpha);
    }
}

// A tinted pass, a seated avatar and ship mode draw nothing behind the avatar; in ship mode the
// basket stays (a seated avatar's feet are the seat's).
TEST_F(HotAirBalloonRenderObjectTest, BehindLayerHiddenByPassAndState)
{
    AvatarRenderData& d = WearBalloon();
    auto* balloon = RegistryObject<HotAirBalloonRenderObject>(kBalloon);
    ASSERT_NE(balloon, nullptr);
    d.m_velocity.y = -40.0f;
    Draw();
    ASSERT_EQ(BalloonCells(2).size(), 1u);
    LogDraws();
    balloon->RenderBehind(d.m_pos.x, d.m_pos.y, 0x808080FF);
    EXPECT_TRUE(BalloonCells(2).empty()) << "tinted pass";
    struct Case {
        const char* name;
        void (*hide)(AvatarRenderData&);
        void (*show)(AvatarRenderData&);
        size_t basketCells;
    };
    const Case cases[] = {
        {"seated", [](AvatarRenderData& r) { r.m_isSeated = 1; }, [](AvatarRenderData& r) { r.m_isSeated = 0; }, 0},
        {"ship mode", [](AvatarRenderData& r) { r.m_stateFlags2 |= 0x1000; },
         [](AvatarRenderData& r) { r.m_stateFlags2 &= ~0x1000u; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide(d);
        Draw();
        EXPECT_TRUE(BalloonCells(2).empty());
        EXPECT_EQ(Basket().size(), c.basketCells);
        c.show(d);
    }
}

// The ropes run from the basket (10 pixels either side of the middle, 4 up from 24 below the point)
// to the envelope (16 either side and 46 up, the middle one 40 up), whose ends drift with it; facing
// left mirrors the sides but not the drift.
TEST_F(HotAirBalloonRenderObjectTest, RopeEnds)
{
    AvatarRenderData& d = WearBalloon();
    auto* balloon = RegistryObject<HotAirBalloonRenderObject>(kBalloon);
    ASSERT_NE(balloon, nullptr);
    balloon->m_pAvatarRenderData = &d;
    d.m_scale = {1.0f, 1.0f};
    struct Case {
        bool facingLeft;
        float sway;
        size_t rope;
        CL_Vec2<float> bottom;
        CL_Vec2<float> top;
    };
    const Case cases[] = {
        {false, 0, 0, {90, 176}, {84, 134}},   {false, 0, 1, {100, 176}, {100, 140}},
        {false, 4, 2, {110, 176}, {120, 134}}, {true, 4, 0, {110, 176}, {120, 134}},
        {true, -2, 2, {90, 176}, {82, 134}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facingLeft << " sway " << c.sway << " rope " << c.rope);
        d.m_facingLeft = c.facingLeft;
        d.m_feetSway = c.sway;
        const std::array<CL_Vec2<float>, 2> ends = balloon->GetRopeEnds(c.rope, 100.0f, 156.0f);
        EXPECT_EQ(ends[0], c.bottom);
        EXPECT_EQ(ends[1], c.top);
    }
}

}  // namespace
