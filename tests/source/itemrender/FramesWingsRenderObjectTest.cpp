// The frames wings, their second form and the fried wings worn by the lab's avatar.
#include "itemrender/FramesWingsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFramesWings = 7196;
constexpr uint16_t kFramesWings2 = 9190;
constexpr uint16_t kFriedWings = 10178;
constexpr const char* kWingsSheetFile = "particles8.hxtex";
constexpr const char* kFriedSheetFile = "game/wn_none.hxtex";
using WingCells = std::set<std::pair<int32_t, int32_t>>;

class FramesWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FramesWingsRenderObjectTest()
    {
        ItemInfo& wings = AddItem(kFramesWings, kSlotBack, 1, 1, kWingsSheetFile);
        wings.frameList = "0,1|1,1|2,1|3,1";
        wings.secondaryFrameList = "4,1|5,1";
        wings.animInterval = 100;
        ItemInfo& second = AddItem(kFramesWings2, kSlotBack, 1, 1, kWingsSheetFile);
        second.frameList = "0,3|1,3|2,3|3,3|4,3|5,3|6,3|7,3";
        second.secondaryFrameList = "0,1|1,1";
        second.animInterval = 100;
        AddItem(kFriedWings, kSlotBack);
    }
    AvatarRenderData& WearBack(uint16_t id) { return Wear({0, 0, 0, 0, 0, 0, id, 0, 0}); }
    // The cells of `sheet` seen over `frames` frames of 50 ms, each frame's state set by `pose`.
    template <typename Pose>
    WingCells CellsSeen(const SurfaceAnim* sheet, int frames, Pose pose)
    {
        WingCells cells;
        for (int frame = 0; frame < frames; ++frame) {
            Update(50);
            pose(Record());
            Draw();
            m_particles.Update();
            for (const ItemDrawRow& row : DrawsOf(sheet))
                cells.insert({row.cellX, row.cellY});
        }
        return cells;
    }
};

// At rest the frames wings show only the first cell of the item's list; moving on the ground they
// cycle the list, in the air (state 2) the second list, punching the two punch cells (0, 2), (1, 2).
TEST_F(FramesWingsRenderObjectTest, FramesWingsPickTheirListByState)
{
    struct Case {
        const char* name;
        uint8_t state;
        bool punching;
        WingCells cells;
    };
    const Case cases[] = {
        {"at rest", 0, false, {{0, 1}}},
        {"walking", 1, false, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"in the air", 2, false, {{4, 1}, {5, 1}}},
        {"punching", 4, true, {{0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WearBack(kFramesWings);
        Walk(0.0f);
        Frame();
        HoldPunch(c.punching);
        EXPECT_EQ(CellsSeen(ItemSheet(kFramesWings), 12, [&c](AvatarRenderData& d) { d.m_animState = c.state; }),
                  c.cells);
        HoldPunch(false);
        const std::vector<ItemDrawRow> pair = DrawsOf(ItemSheet(kFramesWings));
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_NEAR(pair[1].at.x - pair[0].at.x, 64.0f, 0.01f) << "32 pixels to each side";
        EXPECT_TRUE(pair[1].mirror);
    }
}

// Moving or in the air the frames wings trail effect 132 on the back slot; standing on the ground
// stops it.
TEST_F(FramesWingsRenderObjectTest, FramesWingsTrailUnlessStandingOnTheGround)
{
    WearBack(kFramesWings);
    Fly(40.0f);
    Frame();
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 132);
    Walk(0.0f);
    Frame();
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

// The second form's list of eight serves a right-facing avatar with its first four cells and a
// left-facing one with the other four.
TEST_F(FramesWingsRenderObjectTest, SecondFormUsesOneHalfOfItsListPerFacing)
{
    struct Case {
        bool facingLeft;
        WingCells cells;
    };
    const Case cases[] = {
        {false, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {true, {{4, 3}, {5, 3}, {6, 3}, {7, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facingLeft);
        WearBack(kFramesWings2);
        Walk(0.0f);
        Frame();
        WingCells cells = CellsSeen(ItemSheet(kFramesWings2), 16,
                                    [&c](AvatarRenderData& d) { d.m_facingLeft = c.facingLeft; });
        // The body layer's front cells (row 4 and 5 offsets of the second list) are not the wings.
        std::erase_if(cells, [](const std::pair<int32_t, int32_t>& cell) { return cell.second != 3; });
        EXPECT_EQ(cells, c.cells);
    }
}

// The fried wings take their cell from the wing phase in the air ((0, 3) at 0.0, (3, 3) at 3.9) and
// show (3, 3) on the ground, one on each side.
TEST_F(FramesWingsRenderObjectTest, FriedWingsFlapWithTheWingPhase)
{
    struct Case {
        const char* name;
        uint8_t state;
        float phase;
        std::pair<int32_t, int32_t> cell;
    };
    const Case cases[] = {
        {"air 0.0", 2, 0.0f, {0, 3}},
        {"air 1.5", 2, 1.5f, {1, 3}},
        {"air 3.9", 2, 3.9f, {3, 3}},
        {"ground", 0, 0.0f, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearBack(kFriedWings);
        Walk(0.0f);
        Frame();
        Update();
        d.m_animState = c.state;
        d.m_wingFrame = c.phase;
        Draw();
        const std::vector<ItemDrawRow> wings = DrawsOf(kFriedSheetFile);
        ASSERT_EQ(wings.size(), 2u);
        for (const ItemDrawRow& wing : wings)
            EXPECT_EQ((std::pair<int32_t, int32_t>{wing.cellX, wing.cellY}), c.cell);
    }
}

// Idle for over 2 s the fried wings sparkle (508), at most every 666 ms: none at 2000 ms of rest, one
// a millisecond later; none 666 ms after it, the next a millisecond later. Moving they throw wing
// sparks (509) and no sparkles.
TEST_F(FramesWingsRenderObjectTest, FriedWingsSparkleOnlyAfterTwoSecondsIdle)
{
    WearBack(kFriedWings);
    Walk(0.0f);
    Frame();
    // The idle clock started in that frame.
    const auto sparklesAfter = [this](uint32_t ms) {
        Update(ms);
        const size_t before = RunningEmitters(508).size();
        Draw();
        const size_t after = RunningEmitters(508).size();
        m_particles.Update();
        return after - before;
    };
    EXPECT_EQ(sparklesAfter(2000), 0u) << "2000 ms of rest";
    EXPECT_EQ(sparklesAfter(1), 1u) << "2001 ms of rest";
    EXPECT_EQ(sparklesAfter(666), 0u) << "666 ms after the sparkle";
    EXPECT_EQ(sparklesAfter(1), 1u) << "667 ms after the sparkle";
    Walk(40.0f);
    Update(100);
    Draw();
    EXPECT_FALSE(RunningEmitters(509).empty());
    EXPECT_EQ(sparklesAfter(700), 0u) << "moving";
}

}  // namespace
