// The fall wings, the ferrymen's oar and the floatie crown worn by the lab's avatar.
#include "itemrender/FallWingsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kFallWings = 11238;
constexpr uint16_t kFerrymen = 11326;
constexpr uint16_t kFloatieCrown = 9736;
constexpr const char* kFallSheetFile = "game/particles_large3.hxtex";
constexpr const char* kOarSheetFile = "game/wn_quaa.hxtex";
using Cell = std::pair<int32_t, int32_t>;

class FallWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FallWingsRenderObjectTest()
    {
        AddItem(kFallWings, kSlotBack);
        AddItem(kFerrymen, kSlotHand).extraFile = kOarSheetFile;
        AddItem(kFloatieCrown, kSlotHat, 1, 1, "particles8.hxtex");
    }
    // The distinct cells of `sheet` in the order they were first seen over frames of `ms`.
    template <typename Pose>
    std::vector<Cell> CellRuns(const SurfaceAnim* sheet, int frames, uint32_t ms, Pose pose)
    {
        std::vector<Cell> runs;
        for (int frame = 0; frame < frames; ++frame) {
            Update(ms);
            pose(Record());
            Draw();
            m_particles.Update();
            const std::vector<ItemDrawRow> rows = DrawsOf(sheet);
            if (rows.empty())
                continue;
            const Cell cell{rows[0].cellX, rows[0].cellY};
            if (runs.empty() || runs.back() != cell)
                runs.push_back(cell);
        }
        return runs;
    }
};

// In the air the fall wings play (1, 3), (5, 3), (6, 3), (7, 3) forward while rising and stop on the
// last, and backward while falling, stopping on the first.
TEST_F(FallWingsRenderObjectTest, FallWingsPlayTheirAirCellsForwardRisingAndBackFalling)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kFallWings, 0, 0});
    Walk(0.0f);
    Frame();
    const auto rising = [](AvatarRenderData& r) {
        r.m_onGround = 0;
        r.m_velocity = {0.0f, -40.0f};
    };
    const std::vector<Cell> up = CellRuns(LoadItemSheet(kFallSheetFile), 40, 50, rising);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(std::vector<Cell>(up.end() - std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(up.size())),
                                up.end()),
              (std::vector<Cell>{{1, 3}, {5, 3}, {6, 3}, {7, 3}}));
    const auto falling = [](AvatarRenderData& r) {
        r.m_onGround = 0;
        r.m_velocity = {0.0f, 40.0f};
    };
    const std::vector<Cell> down = CellRuns(LoadItemSheet(kFallSheetFile), 40, 50, falling);
    // From the last rising cell (7, 3) back down.
    EXPECT_EQ(down, (std::vector<Cell>{{6, 3}, {5, 3}, {1, 3}}));
    (void)d;
}

// While the oar is drawn as a bow (punch effect 111) its glow follows the 5 s curve of the item
// timer: 0 at 0.5 s, 127 at 1.5 s, 255 at 3 s and 127 at 4.5 s.
TEST_F(FallWingsRenderObjectTest, FerrymenGlowFollowsTheItemTimer)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kFerrymen, 0, 0, 0});
    Walk(0.0f);
    Frame();
    HoldPunch(true);
    Frame();
    d.m_punchEffectId = 111;
    d.m_ambuLanceValue = 0.0f;
    const auto glow = [this]() -> int {
        for (const ItemDrawRow& row : DrawsOf(kOarSheetFile)) {
            if (row.cellX == 3 && row.cellY == 2)
                return static_cast<int>(row.color & 0xFF);
        }
        return -1;
    };
    std::vector<int> alphas;
    for (int frame = 0; frame < 9; ++frame) {
        d.m_punchEffectId = 111;
        Frame(500);
        alphas.push_back(glow());
    }
    HoldPunch(false);
    EXPECT_NEAR(alphas[0], 0, 1);
    EXPECT_NEAR(alphas[2], 127, 1);
    EXPECT_NEAR(alphas[5], 255, 1);
    EXPECT_NEAR(alphas[8], 127, 1);
}

// Standing still the floatie crown keeps its rest cell (11, 20) for 3 s, then runs its idle cells;
// punching shows (17, 20).
TEST_F(FallWingsRenderObjectTest, FloatieCrownIdlesAfterThreeSecondsAndShowsItsPunchCell)
{
    Wear({kFloatieCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    const auto crown = [this]() -> Cell {
        const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kFloatieCrown));
        return rows.empty() ? Cell{-1, -1} : Cell{rows.back().cellX, rows.back().cellY};
    };
    std::set<Cell> early;
    for (int frame = 0; frame < 29; ++frame) {
        Frame(100);
        early.insert(crown());
    }
    EXPECT_EQ(early, (std::set<Cell>{{11, 20}}));
    std::set<Cell> later;
    for (int frame = 0; frame < 30; ++frame) {
        Frame(100);
        later.insert(crown());
    }
    EXPECT_TRUE(later.count({14, 20}) && later.count({15, 20}) && later.count({16, 20}));
    HoldPunch(true);
    Frame(100);
    Frame(100);
    EXPECT_EQ(crown(), (Cell{17, 20}));
    HoldPunch(false);
}

// The rest clock counts system time from the first still frame: a millisecond short of 3000 ms the
// crown still rests, at 3000 ms it shows an idle cell.
TEST_F(FallWingsRenderObjectTest, FloatieCrownIdlesAtThreeSecondsNotBefore)
{
    AvatarRenderData& d = Wear({kFloatieCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    const auto crown = [this]() -> Cell {
        const std::vector<ItemDrawRow> rows = DrawsOf(ItemSheet(kFloatieCrown));
        return rows.empty() ? Cell{-1, -1} : Cell{rows.back().cellX, rows.back().cellY};
    };
    Frame();
    Frame();
    ASSERT_GE(d.m_floatieCrownValue1, 0.0f);
    const auto since = static_cast<uint32_t>(d.m_floatieCrownValue1);
    Frame(since + 2999 - m_host.systemTick);
    EXPECT_EQ(crown(), (Cell{11, 20}));
    Frame(1);
    EXPECT_NE(crown(), (Cell{11, 20}));
    EXPECT_EQ(crown().second, 20);
}

}  // namespace
