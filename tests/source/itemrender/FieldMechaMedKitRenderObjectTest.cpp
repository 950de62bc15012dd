// The field med kit, the finger gun and the fish frenzy worn by the lab's avatar.
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMedKit = 10774;
constexpr uint16_t kFingerGun = 11162;
constexpr uint16_t kFishFrenzy = 9738;
constexpr const char* kFlashSheetFile = "game/particles8.hxtex";
constexpr uint32_t kMedKitStateBit = 0x200000;
using Cell = std::pair<int32_t, int32_t>;

class FieldMechaMedKitRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    FieldMechaMedKitRenderObjectTest()
    {
        AddItem(kMedKit, kSlotHand);
        AddItem(kFingerGun, kSlotHand);
        AddItem(kFishFrenzy, kSlotHand, 1, 1, "particles8.hxtex");
    }
};

// Every update with the avatar's state bit 0x200000 starts a new puff (174); without it none.
TEST_F(FieldMechaMedKitRenderObjectTest, MedKitPuffsOnEveryUpdateWhileItsStateBitIsSet)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kMedKit, 0, 0, 0});
    Walk(0.0f);
    Frame();
    struct Step {
        bool bit;
        size_t started;
    };
    const Step steps[] = {{false, 0}, {true, 1}, {true, 1}, {false, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.bit);
        const size_t before = RunningEmitters(174).size();
        d.m_stateFlags = step.bit ? d.m_stateFlags | kMedKitStateBit : d.m_stateFlags & ~kMedKitStateBit;
        Update();
        EXPECT_EQ(RunningEmitters(174).size() - before, step.started);
        Draw();
    }
}

// Punching with effect 222 the finger gun's flash (cell (14, 6)) fades over 0.2 s: 50 ms frames show
// alphas 191 and 127, and past 0.2 s a new flash starts opaque. Other punch effects show none.
TEST_F(FieldMechaMedKitRenderObjectTest, FingerGunFlashFadesAndStartsAgain)
{
    const auto flashAlpha = [this]() -> int {
        for (const ItemDrawRow& row : DrawsOf(kFlashSheetFile)) {
            if (row.cellX == 14 && row.cellY == 6)
                return static_cast<int>(row.color & 0xFF);
        }
        return -1;
    };
    struct Case {
        uint32_t effect;
        bool flashes;
    };
    for (const Case& c : {Case{222, true}, Case{221, false}}) {
        SCOPED_TRACE(c.effect);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kFingerGun, 0, 0, 0});
        Walk(0.0f);
        Frame();
        HoldPunch(true);
        std::vector<int> alphas;
        for (int frame = 0; frame < 6; ++frame) {
            d.m_punchEffectId = c.effect;
            Frame(50);
            alphas.push_back(flashAlpha());
        }
        HoldPunch(false);
        if (!c.flashes) {
            EXPECT_EQ(alphas, std::vector<int>(6, -1));
            continue;
        }
        EXPECT_NEAR(alphas[0], 191, 1);
        EXPECT_NEAR(alphas[1], 127, 1);
        EXPECT_NEAR(alphas[2], 63, 1);
        EXPECT_GE(std::max(alphas[4], alphas[5]), 190) << "a new flash";
    }
}

// The fish swims through 0, 1, 2, 3, 2, 1 of row 8 at 200 ms a cell and bites with (4, 8) while
// punching.
TEST_F(FieldMechaMedKitRenderObjectTest, FishSwimsAndBites)
{
    Wear({0, 0, 0, 0, 0, kFishFrenzy, 0, 0, 0});
    Walk(0.0f);
    // Each drawing picks the cell the next one shows.
    Frame(100);
    std::vector<Cell> swim;
    for (int frame = 0; frame < 14; ++frame) {
        Frame(100);
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kFishFrenzy))) {
            if (row.cellY == 8 && (swim.empty() || swim.back() != Cell{row.cellX, row.cellY}))
                swim.push_back({row.cellX, row.cellY});
        }
    }
    // Some part of the 1.2 s loop, in order: each cell follows the one before it in 0, 1, 2, 3, 2, 1.
    const std::vector<int32_t> loop{0, 1, 2, 3, 2, 1};
    ASSERT_GE(swim.size(), 6u);
    const auto followsTheLoopFrom = [&](size_t start) {
        for (size_t i = 0; i < swim.size(); ++i) {
            if (swim[i].first != loop[(start + i) % loop.size()])
                return false;
        }
        return true;
    };
    bool inOrder = false;
    for (size_t start = 0; start < loop.size(); ++start)
        inOrder = inOrder || followsTheLoopFrom(start);
    EXPECT_TRUE(inOrder);
    HoldPunch(true);
    Frame(100);
    Frame(100);
    std::set<Cell> bite;
    for (const ItemDrawRow& row : DrawsOf(ItemSheet(kFishFrenzy))) {
        if (row.cellY == 8)
            bite.insert({row.cellX, row.cellY});
    }
    EXPECT_EQ(bite, (std::set<Cell>{{4, 8}}));
    HoldPunch(false);
}

}  // namespace
