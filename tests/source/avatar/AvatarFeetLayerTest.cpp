// The feet layer as a draw log: the far and near foot following their lifts by the item's group,
// the companions some feet bring along, plain form, and the looping footstep sound that plays at its
// own avatar and stops with its item.
#include "avatar/AvatarItemLook.h"
#include "avatar/NetAvatar.h"
#include "session/TimerManager.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "world/WorldRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testsupport::LabClothes;
using testsupport::LoggedCell;

constexpr int32_t kGroupAShoes = 898;
constexpr int32_t kCompanionFeet = 4628;
constexpr int32_t kCompanion = 4412;
constexpr int32_t kStepShoes = 7296;

class AvatarFeetLayerTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarFeetLayerTest() : AvatarDrawingLab(64, 64)
    {
        for (const int32_t feet : {kGroupAShoes, kCompanionFeet, kCompanion, kStepShoes, 9136, 9470, 7146, 9134, 2402,
                                   8956, 10878, 4100})
            testsupport::AddLabWearable(m_items, feet, 3, 4, 0, 0xFFFFFFFF);
        m_items.Item(kStepShoes).extraFile = "audio/step.wav";
        m_items.Item(9134).frameList = "0,0|1,0||2,0";
        m_items.Item(10878).extraFile = "game/player_clothes.hxtex";
        m_items.Item(4100).visualEffect = 39;
        m_items.Item(4100).treeBase = 3;
        m_items.Item(4100).treeLeaves = 4;
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
    }

    // The feet layer of `feet` alone, on m_record standing at (100, 100) with lifts (l1, l2).
    void DrawFeet(int32_t feet, float l1, float l2)
    {
        Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, static_cast<uint16_t>(feet), 0, 0, 0, 0, 0});
        m_record.m_backLegOffset = l1;
        m_record.m_frontLegOffset = l2;
        m_renderer->SetRenderData(&m_record);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
        LogDraws();
        m_renderer->DrawFeetLayer(100.0f, 100.0f, feet, 0.0f, 0xB4C8F0FF, 0xFFFFFFFF, false);
    }

    // The layer's own drawing of `feet` (without the render objects some of these items have), after
    // `prepare` has set up the standing avatar.
    std::vector<LoggedCell> DrawFeetCells(int32_t feet, const std::function<void()>& prepare = {})
    {
        Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, static_cast<uint16_t>(feet), 0, 0, 0, 0, 0});
        m_record.m_renderObjects.clear();
        if (prepare)
            prepare();
        m_renderer->SetRenderData(&m_record);
        m_renderer->m_scale = {1.0f, 1.0f};
        m_renderer->ComputeLayerColors(0);
        LogDraws();
        m_renderer->DrawFeetLayer(100.0f, 100.0f, feet, 0.0f, 0xB4C8F0FF, 0xFFFFFFFF, false);
        return LoggedCells();
    }

    AvatarRenderData m_record;
};

// Ordinary shoes follow both lifts; group A shoes stay put and step to their next column while the
// first foot is raised; the far foot is the odd row.
TEST_F(AvatarFeetLayerTest, FeetFollowTheirLiftsByTheItemsGroup)
{
    struct Case {
        int32_t feet;
        float l1;
        float l2;
        std::vector<LoggedCell> cells;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {LabClothes::kFeet, -1.0f, 0.5f, {{"clothes", 4, 1}, {"clothes", 4, 0}}, {99.0f, 100.5f}},
        {kGroupAShoes, -1.0f, 0.5f, {{"clothes", 5, 1}, {"clothes", 5, 0}}, {100.0f, 100.0f}},
        {kGroupAShoes, 0.0f, -1.0f, {{"clothes", 4, 1}, {"clothes", 4, 0}}, {100.0f, 100.0f}},
        {0, -1.0f, 0.0f, {{"clothes", 4, 5}, {"clothes", 4, 4}}, {99.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        DrawFeet(c.feet, c.l1, c.l2);
        EXPECT_EQ(LoggedCells(), c.cells) << c.feet << " " << c.l1;
        std::vector<float> ys;
        for (const testsupport::RecordedFrame& frame : m_log.m_frames)
            ys.push_back(frame.frame.worldPos.y);
        EXPECT_EQ(ys, c.ys) << c.feet << " " << c.l1;
    }
}

// Feet 4628 bring two companions (items 4412) 28 and 36 pixels out on the side the avatar faces,
// each with two feet: the first grey, the second white, and then the feet themselves.
TEST_F(AvatarFeetLayerTest, CompanionsWalkBehindTheFacing)
{
    for (const bool facingLeft : {false, true}) {
        Dress(m_record, {100.0f, 100.0f}, {});
        m_record.m_facingLeft = facingLeft ? 1 : 0;
        m_renderer->SetRenderData(&m_record);
        m_renderer->m_scale = {1.0f, 1.0f};
        LogDraws();
        m_renderer->DrawFeetLayer(100.0f, 100.0f, kCompanionFeet, 0.0f, 0xB4C8F0FF, 0xFFFFFFFF, facingLeft);
        ASSERT_EQ(m_log.m_frames.size(), 6u) << facingLeft;
        const float side = facingLeft ? -1.0f : 1.0f;
        EXPECT_EQ(m_log.m_frames[0].frame.color, 0x808080FFu);
        EXPECT_NEAR(m_log.m_frames[0].frame.worldPos.x, 100.0f + side * 28.0f, 0.01f);
        EXPECT_EQ(m_log.m_frames[2].frame.color, 0xFFFFFFFFu);
        EXPECT_NEAR(m_log.m_frames[2].frame.worldPos.x, 100.0f + side * 36.0f, 0.01f);
        EXPECT_EQ(m_log.m_frames[4].frame.worldPos.x, 100.0f);
    }
}

// With clothing specials off most feet show bare; item 3074 keeps its own.
TEST_F(AvatarFeetLayerTest, PlainFormShowsBareFeet)
{
    Dress(m_record, {100.0f, 100.0f}, {0, 0, 0, LabClothes::kFeet, 0, 0, 0, 0, 0});
    m_record.m_ownerStateFlags = 0x10000;
    m_renderer->SetRenderData(&m_record);
    m_renderer->m_scale = {1.0f, 1.0f};
    LogDraws();
    m_renderer->DrawFeetLayer(100.0f, 100.0f, LabClothes::kFeet, 0.0f, 0xB4C8F0FF, 0xFFFFFFFF, false);
    const std::vector<LoggedCell> cells = LoggedCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), (LoggedCell{"clothes", 4, 5}));
}

// The footstep sound of feet 7296 plays at its own avatar once it is put on, keeps one timer however
// many frames and layer calls draw it, and stops when the avatar's feet change.
TEST_F(AvatarFeetLayerTest, FootstepSoundPlaysAtItsAvatarAndStopsWithItsItem)
{
    const size_t timersBefore = GetTimerManager()->GetTimerCount();
    for (int frame = 0; frame < 3; ++frame)
        DrawFeet(kStepShoes, 0.0f, 0.0f);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/step.wav");
    EXPECT_EQ(m_host.sounds[0].position, (CL_Vec2<float>{100.0f, 100.0f}));
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), timersBefore + 1);
    // Bare feet drawn under the worn feet leave the sound alone.
    m_renderer->DrawFeetLayer(100.0f, 100.0f, 0, 0.0f, 0xB4C8F0FF, 0xFFFFFFFF, false);
    DrawFeet(kStepShoes, 0.0f, 0.0f);
    EXPECT_EQ(m_host.sounds.size(), 1u);
    DrawFeet(LabClothes::kFeet, 0.0f, 0.0f);
    EXPECT_FALSE(m_record.m_pRenderTimer);
    EXPECT_EQ(GetTimerManager()->GetTimerCount(), timersBefore);
}

// The whole-body feet 9136 stand 2 pixels higher; while their change of form runs they step
// through four cells a quarter of the time each (backwards when it reverses), then show the changed
// form's cells, shifting every other half second while the avatar stands still.
TEST_F(AvatarFeetLayerTest, WholeBodyFeetStepThroughTheirChangeOfForm)
{
    struct Case {
        uint32_t now;
        uint32_t end;
        uint8_t reverse;
        uint8_t active;
        std::vector<LoggedCell> cells;
    };
    const Case cases[] = {
        {900, 0, 0, 0, {{"clothes", 4, 1}, {"clothes", 4, 0}}},
        {1000, 1800, 0, 0, {{"clothes", 4, 3}, {"clothes", 4, 2}}},
        {1650, 1800, 0, 0, {{"clothes", 7, 3}, {"clothes", 7, 2}}},
        {1650, 1800, 1, 0, {{"clothes", 4, 3}, {"clothes", 4, 2}}},
        {2000, 1800, 0, 1, {{"clothes", 6, 1}, {"clothes", 6, 0}}},
        {2500, 1800, 0, 1, {{"clothes", 7, 1}, {"clothes", 7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        m_host.systemTick = c.now;
        m_record.m_transformAStartTick = 1000;
        m_record.m_transformAEndTick = c.end;
        m_record.m_transformAReverse = c.reverse;
        m_record.m_transformAActive = c.active;
        EXPECT_EQ(DrawFeetCells(9136), c.cells);
        // Its group draws the feet 3 pixels down; the whole-body cells stand 2 higher than that.
        EXPECT_EQ(m_log.m_frames[0].frame.worldPos.y, 101.0f);
    }
    m_host.systemTick = 0;
}

// Some feet choose their cells from the avatar: 9470 narrows both cells by its shrink share about
// their outer side, 7146's far foot steps on while punching, 9134 walks through its frame list's
// entries, 2402 shows its other cells in state 8 and 8956 while the local player sees hidden things.
TEST_F(AvatarFeetLayerTest, SomeFeetChooseTheirCellsFromTheAvatar)
{
    DrawFeetCells(9470, [&] { m_record.m_feetShrink = 0.5f; });
    ASSERT_EQ(m_log.m_frames.size(), 2u);
    EXPECT_EQ(m_log.m_frames[0].frame.worldPos.x, 100 + 16 - 8.0f);
    EXPECT_EQ(m_log.m_frames[0].frame.scale, (CL_Vec2<float>{0.5f, 1}));
    EXPECT_EQ(m_log.m_frames[1].frame.worldPos.x, 100 - 16 + 8.0f);
    DrawFeet(LabClothes::kFeet, 0, 0);
    EXPECT_EQ(m_record.m_feetShrink, 1.0f);

    m_host.systemTick = 400;
    const LoggedCell resting = DrawFeetCells(7146).front();
    EXPECT_EQ(DrawFeetCells(7146, [&] { m_record.m_animState = 4; }).front().cellX, resting.cellX + 2);
    m_host.systemTick = 0;

    // Three entries (the empty one left out), 400 ms each, this avatar one step ahead.
    const auto stepAhead = [&] { m_record.m_animPhaseSeed = 1; };
    m_host.nowTick = 800;
    EXPECT_EQ(DrawFeetCells(9134, stepAhead), (std::vector<LoggedCell>{{"clothes", 4, 1}, {"clothes", 4, 0}}));
    m_host.nowTick = 400;
    EXPECT_EQ(DrawFeetCells(9134, stepAhead), (std::vector<LoggedCell>{{"clothes", 6, 1}, {"clothes", 6, 0}}));
    m_host.nowTick = 0;

    EXPECT_EQ(DrawFeetCells(2402, [&] { m_record.m_netState = 8; }),
              (std::vector<LoggedCell>{{"clothes", 6, 1}, {"clothes", 6, 0}}));

    NetAvatar local;
    local.m_clothes[4] = 3710;
    m_host.localAvatar = &local;
    m_host.seeHiddenFade = 0.5f;
    EXPECT_EQ(DrawFeetCells(8956).front(), (LoggedCell{"clothes", 6, 1}));
    m_host.seeHiddenFade = 0.0f;
    EXPECT_EQ(DrawFeetCells(8956).front(), (LoggedCell{"clothes", 4, 1}));
    m_host.localAvatar = nullptr;
}

// Creature feet are a small tree of the world's tree drawing in place of the feet; outside a world
// nothing. Feet 10878 glow at both ends while the avatar dances.
TEST_F(AvatarFeetLayerTest, CreatureFeetAreATreeFigureAndDancingFeetGlow)
{
    EXPECT_TRUE(DrawFeetCells(4100).empty());
    WorldRenderer world;
    m_host.worldRenderer = &world;
    EXPECT_EQ(DrawFeetCells(4100, [&] { m_record.m_velocity.y = -100; }),
              (std::vector<LoggedCell>{{"clothes", 3, 19}, {"clothes", 4, 18}}));
    // Rising: the figure stands 4 pixels lower, at half the avatar's size.
    EXPECT_EQ(m_log.m_frames[0].frame.worldPos, (CL_Vec2<float>{104, 88}));
    EXPECT_EQ(m_log.m_frames[0].frame.scale, (CL_Vec2<float>{0.5f, 0.5f}));
    m_host.worldRenderer = nullptr;

    EXPECT_EQ(DrawFeetCells(10878).size(), 2u);
    const std::vector<LoggedCell> dancing = DrawFeetCells(10878, [&] { m_record.m_animState = 8; });
    ASSERT_EQ(dancing.size(), 4u);
    EXPECT_EQ(dancing[2], (LoggedCell{"clothes", 13, 9}));
    EXPECT_EQ(m_log.m_frames[3].frame.worldPos.x - m_log.m_frames[2].frame.worldPos.x, 25.0f);
    EXPECT_EQ(m_log.m_frames[2].blendMode, 2);
}

}  // namespace
