// The dance master's crown worn by the lab's avatar.
#include "itemrender/DanceMastersCrownRenderObject.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "tests/support/avatar/LabCounts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kDanceCrown = 6300;
using CrownCell = std::pair<int32_t, int32_t>;

class DanceMastersCrownRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DanceMastersCrownRenderObjectTest()
    {
        ItemInfo& crown = AddItem(kDanceCrown, kSlotHat, 1, 1, "particles8.hxtex");
        crown.frameList = "2,3";
        crown.secondaryFrameList = "4,5";
    }
};

// Dancing ("/dance", state 8) the crown shows its second list and runs 70 on the hat slot, its
// direction -30 and +30 on alternate dances, and a managed 71; leaving the dance stops both. Taking
// off another item keeps them; taking the crown off stops them.
TEST_F(DanceMastersCrownRenderObjectTest, DanceCrownDancesWithItsOwnCellsAndEffects)
{
    constexpr uint16_t kHand = testsupport::LabClothes::kHand;
    AvatarRenderData& d = Wear({kDanceCrown, 0, 0, 0, 0, kHand, 0, 0, 0});
    auto* crown = RegistryObject<DanceMastersCrownRenderObject>(kDanceCrown);
    ASSERT_NE(crown, nullptr);
    const auto crownCells = [&] {
        std::set<CrownCell> cells;
        for (const ItemDrawRow& row : DrawsOf(crown->m_pSurface))
            cells.insert({row.cellX, row.cellY});
        return cells;
    };
    const auto dance = [&](bool dancing) {
        d.m_animState = dancing ? kAnimDance : kAnimStand;
        crown->UpdateEffects(&d, false, false, false, false);
        Draw();
        d.m_animState = dancing ? kAnimDance : kAnimStand;
        Draw();
    };
    Frame();
    dance(false);
    EXPECT_EQ(crownCells(), (std::set<CrownCell>{{2, 3}}));
    EXPECT_TRUE(RunningEmitters(71).empty());
    for (const float direction : {-30.0f, 30.0f}) {
        SCOPED_TRACE(direction);
        dance(true);
        EXPECT_EQ(crownCells(), (std::set<CrownCell>{{4, 5}}));
        EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotHat), 70));
        EXPECT_FLOAT_EQ(SlotEmitter(kSlotHat).m_vars.m_value, direction);
        EXPECT_EQ(RunningEmitters(71).size(), 1u);
        dance(false);
        EXPECT_FALSE(SlotEmitter(kSlotHat).m_bActive);
        EXPECT_TRUE(RunningEmitters(71).empty());
    }
    dance(true);
    ChangeClothes({kDanceCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    d.m_animState = kAnimDance;
    crown->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotHat), 70));
    EXPECT_EQ(RunningEmitters(71).size(), 1u);
    ChangeClothes({});
    EXPECT_FALSE(SlotEmitter(kSlotHat).m_bActive);
    EXPECT_TRUE(RunningEmitters(71).empty());
}

}  // namespace
