// The eagle wings, the egg champion cape and the evil robotic aura worn by the lab's avatar.
#include "itemrender/EvilRoboticAuraRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kEagleWings = 11350;
constexpr uint16_t kEggCape = 9446;
constexpr uint16_t kEvilAura = 7104;
constexpr const char* kEagleSheetFile = "game/wn_quaa.hxtex";
using Cell = std::pair<int32_t, int32_t>;

class EagleWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    EagleWingsRenderObjectTest()
    {
        ItemInfo& eagle = AddItem(kEagleWings, kSlotBack);
        eagle.extraFile = kEagleSheetFile;
        eagle.animInterval = 100;
        AddItem(kEggCape, kSlotBack, 1, 1, "particles8.hxtex").frameList = "3,0|3,1";
        AddItem(kEvilAura, kSlotBack);
    }
};

// In the air the eagle wings take their cell from the wing phase ((15, 1) at 0, (12, 1) at 3.9), both
// wings the same cell, the second mirrored; on the ground they cycle their four ground cells.
TEST_F(EagleWingsRenderObjectTest, EagleWingsFlapWithThePhaseInTheAirAndCycleOnTheGround)
{
    struct Case {
        float phase;
        Cell cell;
    };
    for (const Case& c : {Case{0.0f, {15, 1}}, Case{1.2f, {14, 1}}, Case{2.5f, {13, 1}}, Case{3.9f, {12, 1}}}) {
        SCOPED_TRACE(c.phase);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kEagleWings, 0, 0});
        Fly(40.0f);
        Frame();
        Update();
        d.m_animState = 2;
        d.m_wingFrame = c.phase;
        Draw();
        const std::vector<ItemDrawRow> wings = DrawsOf(kEagleSheetFile);
        ASSERT_EQ(wings.size(), 2u);
        EXPECT_EQ((Cell{wings[0].cellX, wings[0].cellY}), c.cell);
        EXPECT_EQ((Cell{wings[1].cellX, wings[1].cellY}), c.cell);
        EXPECT_TRUE(wings[1].mirror);
    }
    Wear({0, 0, 0, 0, 0, 0, kEagleWings, 0, 0});
    Walk(0.0f);
    std::set<Cell> ground;
    for (int frame = 0; frame < 20; ++frame) {
        Frame(50);
        for (const ItemDrawRow& row : DrawsOf(kEagleSheetFile))
            ground.insert({row.cellX, row.cellY});
    }
    EXPECT_EQ(ground, (std::set<Cell>{{12, 1}, {11, 2}, {12, 2}, {13, 2}}));
}

// The first trail (987) runs for any motion, the second only with vertical motion.
TEST_F(EagleWingsRenderObjectTest, EagleTrailsFollowAnyAndVerticalMotion)
{
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        size_t trails;
    };
    const Case cases[] = {
        {"still", {0, 0}, 0},
        {"walking", {40, 0}, 1},
        {"rising straight up", {0, -40}, 2},
        {"falling sideways", {40, 40}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kEagleWings, 0, 0});
        d.m_onGround = c.velocity.y == 0.0f;
        d.m_velocity = c.velocity;
        Frame();
        d.m_onGround = c.velocity.y == 0.0f;
        d.m_velocity = c.velocity;
        Update();
        EXPECT_EQ(RunningEmitters(987).size(), c.trails);
        Draw();
        ChangeClothes({});
        Frame();
        EXPECT_TRUE(RunningEmitters(987).empty()) << "taken off";
    }
}

// The egg champion cape cycles (1, 0) and (1, 1) standing, shows (2, 1) rising; its front layer
// shows the first of the item's own cells one row down.
TEST_F(EagleWingsRenderObjectTest, EggCapeShowsItsStandingAndRisingCells)
{
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        std::set<Cell> cells;
    };
    const Case cases[] = {
        {"standing", true, {0, 0}, {{1, 0}, {1, 1}}},
        {"rising", false, {0, -40}, {{2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kEggCape, 0, 0});
        std::set<Cell> cells;
        for (int frame = 0; frame < 10; ++frame) {
            Update(100);
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
            Draw();
            for (const ItemDrawRow& row : DrawsOf(ItemSheet(kEggCape)))
                cells.insert({row.cellX, row.cellY});
        }
        // The front layer's cell: the first of the item's walking cells, (3, 0), one row down.
        EXPECT_EQ(cells.erase({3, 1}), 1u);
        EXPECT_EQ(cells, c.cells);
    }
}

// The evil aura runs effect 116 and keeps one list of its four colours.
TEST_F(EagleWingsRenderObjectTest, EvilAuraHasItsOwnEffectAndFourColours)
{
    Wear({0, 0, 0, 0, 0, 0, kEvilAura, 0, 0});
    auto* aura = RegistryObject<EvilRoboticAuraRenderObject>(kEvilAura);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->m_effectType, 116);
    const std::vector<uint32_t>& colors = aura->GetAuraColors();
    EXPECT_EQ(&colors, &aura->GetAuraColors());
    EXPECT_EQ(colors, (std::vector<uint32_t>{0x000000FF, 0x620E44FF, 0x890F06FF, 0x0A0472FF}));
}

}  // namespace
