// The darkest skull parasol and the dating dandy's hair worn by the lab's avatar.
#include "itemrender/DJumpUmbrellaRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kSkullParasol = 10186;
constexpr uint16_t kDandyHair = 9334;
constexpr int32_t kDandyTrail = 320;
using Cell = std::pair<int32_t, int32_t>;

class DJumpUmbrellaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DJumpUmbrellaRenderObjectTest()
    {
        AddItem(kSkullParasol, kSlotHand, 1, 1, "particles8.hxtex");
        AddItem(kDandyHair, kSlotHair);
    }
};

// On the ground the parasol is closed, its cells (0, 12) and (1, 12) taking turns every second; in
// the air it opens, (2, 12) and (3, 12) every 400 ms.
TEST_F(DJumpUmbrellaRenderObjectTest, ParasolClosedOnTheGroundOpenInTheAir)
{
    struct Case {
        const char* name;
        bool onGround;
        uint32_t ms;
        std::set<Cell> cells;
    };
    const Case cases[] = {
        {"on the ground", true, 250, {{0, 12}, {1, 12}}},
        {"in the air", false, 100, {{2, 12}, {3, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSkullParasol, 0, 0, 0});
        std::set<Cell> cells;
        for (int frame = 0; frame < 10; ++frame) {
            Update(c.ms);
            d.m_onGround = c.onGround;
            d.m_velocity = {0.0f, c.onGround ? 0.0f : 40.0f};
            Draw();
            for (const ItemDrawRow& row : DrawsOf(ItemSheet(kSkullParasol))) {
                if (row.cellY == 12)
                    cells.insert({row.cellX, row.cellY});
            }
        }
        EXPECT_EQ(cells, c.cells);
    }
}

// The hair's trail (320) runs while the avatar moves with one of the listed bonus items (not with
// 5135 or none), and stops once it stands still on the ground.
TEST_F(DJumpUmbrellaRenderObjectTest, DandyHairTrailsOnlyWithAListedBonusItemWhileMoving)
{
    struct Case {
        const char* name;
        uint32_t bonus;
        float vx;
        bool trails;
    };
    const Case cases[] = {
        {"listed bonus, walking", 5134, 40.0f, true},
        {"listed bonus, standing", 9212, 0.0f, false},
        {"unlisted bonus, walking", 5135, 40.0f, false},
        {"no bonus, walking", 0, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kDandyHair, 0});
        auto* hair = RegistryObject<DatingDandysHairRenderObject>(kDandyHair);
        ASSERT_NE(hair, nullptr);
        Walk(c.vx);
        Frame();
        d.m_extraItemId = c.bonus;
        Walk(c.vx);
        hair->UpdateEffects(&d, false, false, false, false);
        const ParticleEmitter& trail = SlotEmitter(kSlotHair);
        EXPECT_EQ(trail.m_bActive && trail.m_vars.m_effectType == kDandyTrail, c.trails);
        if (c.trails) {
            Walk(0.0f);
            hair->UpdateEffects(&d, false, false, false, false);
            EXPECT_FALSE(trail.m_bActive) << "standing still";
        }
    }
}

}  // namespace
