// The car feet worn by the lab's avatar: the car look of a fresh avatar, the hop look with its eight
// emitters for 5 s after a landing, rolling wheels and the exhaust, and the footwear answers that
// follow the look.
#include "itemrender/AmeriCarRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kCar = 11356;

class AmeriCarRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AmeriCarRenderObjectTest() { AddItem(kCar, kSlotFeet, 0, 3, "particles8.hxtex"); }

    std::vector<int32_t> CarColumns()
    {
        std::vector<int32_t> columns;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kCar)))
            columns.push_back(row.cellX);
        return columns;
    }
    size_t HopEmitters() { return RunningEmitters(989).size() + RunningEmitters(990).size(); }
};

TEST_F(AmeriCarRenderObjectTest, HopLookAfterLandingThenCarLook)
{
    AvatarRenderData& d = Wear({0, 0, 0, kCar, 0, 0, 0, 0, 0});
    auto* car = RegistryObject<AmeriCarRenderObject>(kCar);
    ASSERT_NE(car, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(CarColumns(), (std::vector<int32_t>{0, 0}));
    const std::vector<ItemDrawRow> feet = DrawsOf(ItemSheet(kCar));
    EXPECT_EQ(feet[0].cellY, 6);
    EXPECT_EQ(feet[1].cellY, 7);
    EXPECT_FLOAT_EQ(feet[1].at.x - feet[0].at.x, 32.0f);
    EXPECT_TRUE(car->ActsAsRiddenFootwear());
    EXPECT_TRUE(car->ActsAsFootwearGroupA());
    EXPECT_FALSE(car->ActsAsFootwearGroupD());
    EXPECT_FALSE(car->ShowsPants());
    EXPECT_FALSE(car->AllowsGroupAEffects());
    EXPECT_EQ(HopEmitters(), 0u);

    Fly(-80.0f);
    d.m_jumpSeen = 0;
    Frame();
    Walk(0.0f);
    Frame(500);
    EXPECT_EQ(d.m_jumpSeen, 1);
    // The hop look draws the feet layer's two passes.
    EXPECT_EQ(CarColumns(), (std::vector<int32_t>{2, 2, 2, 2}));
    EXPECT_TRUE(car->ActsAsFootwearGroupD());
    EXPECT_FALSE(car->ActsAsRiddenFootwear());
    EXPECT_EQ(RunningEmitters(989).size(), 4u);
    EXPECT_EQ(RunningEmitters(990).size(), 4u);
    // 5000 ms after the landing the car look is back.
    Frame(4980);
    EXPECT_TRUE(car->ActsAsFootwearGroupD());
    Frame(20);
    EXPECT_FALSE(car->ActsAsFootwearGroupD());
    EXPECT_EQ(CarColumns(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(HopEmitters(), 0u);

    // Drawn as a tile figure the car look shows whatever the avatar did.
    Fly(-80.0f);
    Frame();
    m_renderer->AddRenderMode(5);
    Draw();
    EXPECT_EQ(CarColumns(), (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(car->ActsAsRiddenFootwear());
    m_renderer->RemoveRenderMode(5);
}

// In the car look a sideways speed rolls the wheels (0, 1 every 100 ms); the exhaust needs more
// than 0.1 of speed; standing still stops both.
TEST_F(AmeriCarRenderObjectTest, RollingAndTheExhaust)
{
    Wear({0, 0, 0, kCar, 0, 0, 0, 0, 0});
    struct Case {
        float vx;
        bool exhaust;
    };
    for (const Case c : {Case{60.0f, true}, Case{0.05f, false}}) {
        SCOPED_TRACE(c.vx);
        Walk(c.vx);
        Frame();
        std::vector<int32_t> columns;
        for (int frame = 0; frame < 4; ++frame) {
            Frame(100);
            columns.push_back(CarColumns().at(0));
        }
        EXPECT_EQ(columns, (std::vector<int32_t>{1, 0, 1, 0}));
        EXPECT_EQ(RunningEmitters(771).size(), c.exhaust ? 1u : 0u);
        Walk(0.0f);
        Frame();
        EXPECT_EQ(CarColumns(), (std::vector<int32_t>{0, 0}));
        EXPECT_TRUE(RunningEmitters(771).empty());
    }
}

}  // namespace
