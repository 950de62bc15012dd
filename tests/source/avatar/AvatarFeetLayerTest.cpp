// The feet layer as a draw log: the far and near foot following their lifts by the item's group,
// the companions some feet bring along, plain form, and the looping footstep sound that plays at its
// own avatar and stops with its item.
#include "avatar/AvatarItemLook.h"
#include "session/TimerManager.h"
#include "tests/support/avatar/AvatarDrawingLab.h"

#include <gtest/gtest.h>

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
        for (const int32_t feet : {kGroupAShoes, kCompanionFeet, kCompanion, kStepShoes})
            testsupport::AddLabWearable(m_items, feet, 3, 4, 0, 0xFFFFFFFF);
        m_items.Item(kStepShoes).extraFile = "audio/step.wav";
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

}  // namespace
