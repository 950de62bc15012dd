// The harvest hats on the lab's avatar: the hood's three-frame transition on every change between
// standing and moving (and its rest cell for world figures), the jade hat's 3 s glow cycle, its
// punch frames and where its glow sits; and the item curves they run on.
#include "itemrender/HarvestHoodRenderObject.h"
#include "itemrender/HarvestJadeHatRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kHood = 11242;
constexpr uint16_t kJadeHat = 11250;

class HarvestHoodRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HarvestHoodRenderObjectTest()
    {
        AddItem(kHood, kSlotHat, 15, 7, "particles8.hxtex");
        ItemInfo& jade = AddItem(kJadeHat, kSlotHat, 2, 3, "particles9.hxtex");
        jade.renderFlags = kGenericAnimateFrames;
        jade.animInterval = 100;
    }
    void Prepare(AvatarRenderObject& object)
    {
        object.m_pAvatarRenderData = &Record();
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {2.0f, 2.0f};
    }
    // The hat cell of the frame just drawn.
    CL_Vec2<int32_t> HoodCell() const
    {
        const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kHood));
        return rows.empty() ? CL_Vec2<int32_t>{-1, -1} : CL_Vec2<int32_t>{rows.back().cellX, rows.back().cellY};
    }
};

// Integer curves hold each key until the next key's time is reached exactly, float curves
// interpolate, keys given out of order count as sorted, and the time wraps.
TEST_F(HarvestHoodRenderObjectTest, CurvesHoldIntegerKeysAndInterpolateFloats)
{
    CL_Vec2<int> cell;
    AnimationCurve<CL_Vec2<int>> cells(&cell, {{0.66f, {17, 7}}, {0.0f, {15, 7}}, {0.33f, {16, 7}}});
    const std::pair<float, CL_Vec2<int>> cellCases[] = {
        {0.0f, {15, 7}}, {0.32f, {15, 7}}, {0.33f, {16, 7}}, {0.65f, {16, 7}}, {0.66f, {17, 7}}, {0.9f, {17, 7}},
        {1.2f, {15, 7}},
    };
    for (const auto& [t, expected] : cellCases) {
        cells.Evaluate(t);
        EXPECT_EQ(cell, expected) << t;
    }
    float glow = -1.0f;
    AnimationCurve<float> glowCurve(&glow, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
    for (const auto& [t, expected] : {std::pair{0.1f, 0.0f}, {0.3f, 0.5f}, {0.6f, 1.0f}, {0.9f, 0.5f}}) {
        glowCurve.Evaluate(t);
        EXPECT_NEAR(glow, expected, 1e-5f) << t;
    }
    float none = 3.0f;
    AnimationCurve<float>(&none, {}).Evaluate(0.5f);
    EXPECT_EQ(none, 0.0f);
}

// Starting to move plays (15, 7), (16, 7), (17, 7) over 300 ms (a third each, counted from the
// first frame that sees the motion) and keeps (17, 7); stopping plays the reverse. The hood is drawn
// 4 px (x the scale) lower than the layer's point.
TEST_F(HarvestHoodRenderObjectTest, HoodTurnsThroughItsCellsOnEveryChange)
{
    Wear({kHood, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    EXPECT_EQ(HoodCell(), (CL_Vec2<int32_t>{15, 7}));
    Walk(60.0f);
    Frame();
    const std::pair<uint32_t, CL_Vec2<int32_t>> starting[] = {
        {50, {15, 7}}, {100, {16, 7}}, {100, {17, 7}}, {100, {17, 7}}, {1000, {17, 7}}};
    for (const auto& [ms, expected] : starting) {
        Frame(ms);
        EXPECT_EQ(HoodCell(), expected);
    }
    Walk(0.0f);
    Frame();
    const std::pair<uint32_t, CL_Vec2<int32_t>> stopping[] = {{50, {17, 7}}, {100, {16, 7}}, {100, {15, 7}}};
    for (const auto& [ms, expected] : stopping) {
        Frame(ms);
        EXPECT_EQ(HoodCell(), expected);
    }
}

// A transition that ends within one long frame shows its last cell; a world figure (render mode 5
// or 7) always shows the resting cell, whatever the transition shows.
TEST_F(HarvestHoodRenderObjectTest, HoodEndsLongFramesOnTheLastCellAndRestsForWorldFigures)
{
    Wear({kHood, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(60.0f);
    Frame();
    Frame(400);
    ASSERT_EQ(HoodCell(), (CL_Vec2<int32_t>{17, 7}));
    auto* hood = RegistryObject<HarvestHoodRenderObject>(kHood);
    ASSERT_NE(hood, nullptr);
    Prepare(*hood);
    for (int32_t mode : {5, 7}) {
        m_renderer->AddRenderMode(mode);
        LogDraws();
        hood->RenderHat(40.0f, 50.0f, kHood, 0xFFFFFFFF, false);
        m_renderer->RemoveRenderMode(mode);
        EXPECT_EQ(HoodCell(), (CL_Vec2<int32_t>{15, 7})) << mode;
    }
    LogDraws();
    hood->RenderHat(40.0f, 50.0f, kHood, 0xFFFFFFFF, false);
    EXPECT_EQ(HoodCell(), (CL_Vec2<int32_t>{17, 7}));
}

// The jade glow over each 3 s cycle from the state's first tick: 0 until 600 ms, rising to full by
// 1200 ms, full until 2400 ms, falling to 0 at 3000 ms, when the next cycle starts.
TEST_F(HarvestHoodRenderObjectTest, JadeGlowFollowsItsCycle)
{
    Wear({kJadeHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    const std::pair<uint32_t, uint32_t> steps[] = {{300, 0}, {600, 127}, {600, 255}, {1200, 127}, {600, 0}, {900, 127}};
    for (const auto& [ms, alpha] : steps) {
        Frame(ms);
        const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kJadeHat));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ((CL_Vec2<int32_t>{rows[1].cellX, rows[1].cellY}), (CL_Vec2<int32_t>{3, 3}));
        EXPECT_EQ(rows[1].color & 0xFF, alpha) << ItemClock::Now();
    }
}

// While punching the hat cycles its four punch frames on its period and shows no glow; otherwise it
// shows its own cell with the glow right of it over the head: 16 px up and half the head's bob, both
// x the scale, in the layer's colour at the glow's alpha.
TEST_F(HarvestHoodRenderObjectTest, JadePunchFramesAndGlowPlace)
{
    Wear({kJadeHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    Frame(900);
    auto* jade = RegistryObject<HarvestJadeHatRenderObject>(kJadeHat);
    ASSERT_NE(jade, nullptr);
    AvatarRenderData& d = Record();
    Prepare(*jade);
    d.m_headBob = {2.0f, -4.0f};
    LogDraws();
    jade->RenderHat(50.0f, 80.0f, kJadeHat, 0x336699FF, true);
    const std::vector<ItemSpriteRow> glow = SpritesOf(ItemSheet(kJadeHat));
    ASSERT_EQ(glow.size(), 2u);
    testsupport::ExpectSprites({glow[1]}, {{3, 3, {52.0f, 44.0f}, {2, 2}, 2, 0x3366997F, 0.0f, {}, true}});

    d.m_animState = kAnimPunch;
    for (int step = 0; step < 5; ++step) {
        m_host.Advance(100);
        jade->Update();
        LogDraws();
        jade->RenderHat(50.0f, 80.0f, kJadeHat, 0xFFFFFFFF, false);
        const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kJadeHat));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cellX, 9 + static_cast<int32_t>((ItemClock::Now() / 100) % 4));
        EXPECT_EQ(rows[0].cellY, 4);
    }
    d.m_animState = 0;
    jade->Update();
    LogDraws();
    jade->RenderHat(50.0f, 80.0f, kJadeHat, 0xFFFFFFFF, false);
    const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kJadeHat));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((CL_Vec2<int32_t>{rows[0].cellX, rows[0].cellY}), (CL_Vec2<int32_t>{2, 3}));
}

}  // namespace
