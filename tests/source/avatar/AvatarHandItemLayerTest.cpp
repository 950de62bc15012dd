// The front hand-item layer as a draw log: which items are drawn behind the arm, which punches keep
// the held item from being drawn in front of it, and the battle flag of the avatar's team.
#include "avatar/AvatarGeometry.h"
#include "items/TeamGameState.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testsupport::LabClothes;
using testsupport::LoggedCell;

class AvatarHandItemLayerTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarHandItemLayerTest() : AvatarDrawingLab(64, 64)
    {
        for (const int32_t hand : {10442, 2906, 2907, 1648, 5992, 5996, 2890, 4278, 11006, 6308, 2592, 6868, 7392,
                                   3124, 1020, 9758, 9954, 9620, 2912, 2910, 1876})
            testsupport::AddLabWearable(m_items, hand, 5, 5, 0, 0xFFFFFFFF);
        m_items.Item(5996).textureX = 6;
        m_items.Item(2910).holdFlags = 0x1;
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        m_avatar = testsupport::MakeDrawnNetAvatar(1, {100.0f, 100.0f}, {}, false);
    }

    // The hand layer's own drawing for the avatar holding `hand`, without the render objects some of
    // these items have.
    std::vector<LoggedCell> DrawHand(int32_t hand)
    {
        AvatarRenderData& d = m_avatar->m_renderData;
        Dress(d, {100.0f, 100.0f}, {0, 0, 0, 0, 0, static_cast<uint16_t>(hand), 0, 0, 0});
        d.m_renderObjects.clear();
        d.m_animState = m_animState;
        d.m_punchEffectId = m_punchEffect;
        m_renderer->SetRenderData(&d);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
        LogDraws();
        if (m_prepare)
            m_prepare(d);
        m_renderer->DrawHandItemLayer(100.0f, 100.0f, d.m_frontArmAngle, hand, 0xB4C8F0FF, 0xFFFFFFFF, false, m_tint);
        return LoggedCells();
    }
    const SurfaceFrame& Frame(size_t i) const { return m_log.m_frames.at(i).frame; }
    AvatarRenderData& Record() { return m_avatar->m_renderData; }

    std::function<void(AvatarRenderData&)> m_prepare;
    uint32_t m_tint = 0;

    std::unique_ptr<NetAvatar> m_avatar;
    uint8_t m_animState = 0;
    uint32_t m_punchEffect = 0;
};

// Held items go in front of the arm, except where a punch's own sprite takes the hand.
TEST_F(AvatarHandItemLayerTest, SomePunchesHideTheHeldItem)
{
    struct Case {
        int32_t hand;
        uint8_t state;
        uint32_t effect;
        std::vector<LoggedCell> cells;
    };
    const Case cases[] = {
        {2907, 0, 0, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        {3300, 0, 0, {{"arm", 0, 0}}},
        {2906, 4, 53, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        {2907, 4, 53, {{"arm", 0, 0}}},
        {2907, 4, 15, {{"arm", 0, 0}}},
        {2907, 4, 16, {{"arm", 0, 0}, {"clothes", 5, 0}}},
        // Drawn in the hand behind the arm, and nothing in front of it.
        {10442, 0, 0, {{"clothes", 5, 0}, {"arm", 0, 0}}},
    };
    for (const Case& c : cases) {
        m_animState = c.state;
        m_punchEffect = c.effect;
        EXPECT_EQ(DrawHand(c.hand), c.cells) << c.hand << " state " << int(c.state) << " effect " << c.effect;
    }
}

// A team battle's avatars carry their team's flag; team 5 its own smaller flag, no team none.
TEST_F(AvatarHandItemLayerTest, BattleTeamsCarryTheirFlag)
{
    struct Case {
        uint8_t team;
        std::vector<LoggedCell> flag;
        uint32_t color;
        float size;
    };
    const Case cases[] = {{2, {{"clothes", 3, 1}}, GetBattleTeamColor(2), 1.0f},
                          {5, {{"clothes", 6, 0}}, 0xFFFFFFFF, 0.5f},
                          {255, {}, 0, 0.0f}};
    for (const Case& c : cases) {
        m_avatar->m_battleTeam = c.team;
        std::vector<LoggedCell> cells = DrawHand(0);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), (LoggedCell{"arm", 0, 0}));
        cells.erase(cells.begin());
        EXPECT_EQ(cells, c.flag) << int(c.team);
        if (!c.flag.empty()) {
            EXPECT_EQ(m_log.m_frames.back().frame.color, c.color) << int(c.team);
            EXPECT_EQ(m_log.m_frames.back().frame.scale.x, c.size) << int(c.team);
        }
    }
}

// Some items are held behind the arm in a way of their own: the bobbing, turning 2890 beside an
// idle avatar, the yo-yo 4278 at the end of its string (at the arm's end in a tinted copy), item
// 6308 hung from the shoulder, and 11006 from the zodiac sheet, after which nothing more is drawn.
TEST_F(AvatarHandItemLayerTest, SomeItemsAreHeldBehindTheArmTheirOwnWay)
{
    const std::vector<LoggedCell> behind = {{"clothes", 5, 0}, {"arm", 0, 0}};
    EXPECT_EQ(DrawHand(2890), behind);
    EXPECT_EQ(Frame(0).worldPos, (CL_Vec2<float>{106, 92}));
    EXPECT_EQ(Frame(0).alignment, 1u);
    EXPECT_FALSE(Frame(0).flipX);

    // Tick 0: the string hangs straight, the yo-yo half way down its 16-pixel run.
    EXPECT_EQ(DrawHand(4278), behind);
    EXPECT_EQ(Frame(0).worldPos, (CL_Vec2<float>{100, 96}));
    m_tint = 0x00000040;
    EXPECT_EQ(DrawHand(4278), behind);
    const AvatarRenderData& d = Record();
    const float along = (d.m_frontArmAngle + 90.0f) * 3.14159f / 180.0f;
    EXPECT_NEAR(Frame(0).worldPos.x, d.m_armPivot.x + 8 * std::cos(along), 1e-4f);
    m_tint = 0;

    EXPECT_EQ(DrawHand(6308), behind);
    EXPECT_EQ(Frame(0).alignment, 5u);
    EXPECT_EQ(Frame(0).pivot, (CL_Vec2<float>{0, 1}));

    EXPECT_EQ(DrawHand(11006), (std::vector<LoggedCell>{{"clothes", 0, 3}, {"arm", 0, 0}}));
    EXPECT_EQ(Frame(0).pivot, (CL_Vec2<float>{-8, 4}));
    EXPECT_EQ(Frame(0).worldPos, ComputeRotatedArmOffsetDefault({100, 100}, {}, false, d.m_frontArmAngle, {1, 1}));

    // The layer leaves where it was drawn for the items that aim from the hand, but not while the
    // avatar is drawn as a picture of itself (a pet showing its owner).
    EXPECT_EQ(Record().m_handAnchor, (CL_Vec2<float>{100, 100}));
    Record().m_handAnchor = {};
    m_prepare = [](AvatarRenderData& record) { record.m_drawnAsPet = 1; };
    DrawHand(2906);
    EXPECT_EQ(Record().m_handAnchor, (CL_Vec2<float>{}));

    // Seated, these items hold the arm out at 240 degrees.
    m_prepare = [](AvatarRenderData& record) { record.m_isSeated = 1; };
    DrawHand(2890);
    EXPECT_EQ(Record().m_frontArmAngle, 240.0f);
}

// Items with front drawings of their own, after the arm: the cat 2592 from its own sheet, a staff
// along the arm, the cycling 7392 on its far side, wands on the wand sheet that an extra item gives
// them, and 1020's next cell at the arm's end while a jump comes down.
TEST_F(AvatarHandItemLayerTest, SomeItemsHaveFrontDrawingsOfTheirOwn)
{
    EXPECT_EQ(DrawHand(2592).size(), 2u);
    EXPECT_EQ(Frame(1).sheet, m_renderer->m_pLkat);

    EXPECT_EQ(DrawHand(6868), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 5, 0}}));
    EXPECT_EQ(Frame(1).worldPos, Record().GetFrontArmPoint(Record().m_scale, -12, 0));

    // A quarter of the 3 s swing: on the far side, one of its second four cells by its 400 ms period.
    m_host.systemTick = 750;
    m_host.nowTick = 450;
    EXPECT_EQ(DrawHand(7392), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 5 + 4 + 1, 0}}));
    m_host.systemTick = 0;
    m_host.nowTick = 0;

    struct Wand {
        uint32_t extra;
        std::vector<LoggedCell> cells;
    };
    const Wand wands[] = {{0, {{"arm", 0, 0}, {"clothes", 5, 0}}},
                          {7168, {{"arm", 0, 0}, {"clothes", 0, 6}}},
                          {7172, {{"arm", 0, 0}, {"clothes", 0, 6}, {"clothes", 2, 6}}}};
    for (const Wand& wand : wands) {
        m_prepare = [&](AvatarRenderData& record) { record.m_extraItemId = wand.extra; };
        EXPECT_EQ(DrawHand(3124), wand.cells) << wand.extra;
        EXPECT_EQ(m_log.m_frames.back().frame.alignment, 1u);
    }

    m_prepare = [](AvatarRenderData& record) {
        record.m_jumpState = 1;
        record.m_velocity.y = 40;
    };
    EXPECT_EQ(DrawHand(1020), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 6, 0}}));
    EXPECT_EQ(Frame(1).alignment, 1u);
    EXPECT_EQ(DrawHand(1876), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 6, 0}}));
    m_prepare = [](AvatarRenderData& record) { record.m_jumpState = 0; };
    EXPECT_EQ(DrawHand(1020), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 5, 0}}));
    EXPECT_EQ(Frame(1).alignment, 5u);
}

// The general drawing's item tweaks: an item held at the arm's end, 9758 turned by its own turn,
// 9954 upside down in the air until the avatar lands, and 9620 shown only while dancing.
TEST_F(AvatarHandItemLayerTest, HeldItemsTakeTheirPlaceTurnAndCellFromTheirItem)
{
    DrawHand(2910);
    EXPECT_EQ(Frame(1).alignment, 1u);
    EXPECT_EQ(Frame(1).worldPos, ComputeRotatedArmOffsetDefault({100, 100}, {}, false, Record().m_frontArmAngle, {1, 1}));

    m_prepare = [](AvatarRenderData& record) { record.m_handItemRotation = 33; };
    EXPECT_EQ(DrawHand(9758), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 6, 0}}));
    EXPECT_EQ(Frame(1).rotation, 33.0f);

    m_prepare = [](AvatarRenderData& record) {
        record.m_velocity.y = -50;
        record.m_jumpSeen = 0;
    };
    DrawHand(9954);
    EXPECT_EQ(Frame(1).scale, (CL_Vec2<float>{-1, -1}));
    EXPECT_EQ(Record().m_frontArmAngle, 270.0f);

    m_prepare = nullptr;
    EXPECT_EQ(DrawHand(9620), (std::vector<LoggedCell>{{"arm", 0, 0}}));
    m_animState = 8;
    EXPECT_EQ(DrawHand(9620), (std::vector<LoggedCell>{{"arm", 0, 0}, {"clothes", 5, 0}}));
    m_animState = 0;
}

// A fishing rod casting (state 18) shows its float a tile ahead over the water, half way out at a
// quarter of the cast; outside a world there is nothing to fish in.
TEST_F(AvatarHandItemLayerTest, FishingRodShowsItsFloatOnTheWayOut)
{
    SurfaceAnim* particles = LoadAvatarSheet("game/particles.hxtex", 32, 32, false);
    ASSERT_NE(particles, nullptr);
    m_host.particleSheet = particles;
    m_animState = 18;
    m_prepare = [](AvatarRenderData& record) {
        record.m_rect = {90, 70, 110, 100};
        record.m_castProgress = 0.25f;
    };
    EXPECT_EQ(DrawHand(2912).size(), 2u);

    World world;
    const std::vector<uint8_t> bytes = testsupport::WorldBlobBuilder(8, 8).Build();
    ASSERT_TRUE(world.LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    m_host.tileMap = world.GetTileMap();
    m_host.systemTick = 0;
    ASSERT_EQ(DrawHand(2912).size(), 3u);
    const SurfaceFrame& bob = Frame(2);
    EXPECT_EQ(bob.sheet, particles);
    EXPECT_EQ(std::pair(bob.cellX, bob.cellY), std::pair(3, 8));
    // The tile under the rect's centre (100, 85) has its centre at (112, 80); a tile further on and
    // 25 lower is (144, 105), and half of the way there from the rod's tip.
    const CL_Vec2<float> tip = Record().GetHandPosition(true, 12);
    EXPECT_NEAR(bob.worldPos.x, (tip.x + 144) / 2, 1e-3f);
    EXPECT_NEAR(bob.worldPos.y, (tip.y + 105) / 2, 1e-3f);
    m_host.tileMap = nullptr;
    m_host.particleSheet = nullptr;
    m_animState = 0;
}

}  // namespace
