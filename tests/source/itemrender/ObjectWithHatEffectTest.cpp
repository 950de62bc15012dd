// The animated hat with per-avatar logics worn by the lab's avatar.
#include "itemrender/ObjectWithHatEffect.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kAnimatedHat = 7216;

class ObjectWithHatEffectTest : public testsupport::ItemRenderLab {
protected:
    ObjectWithHatEffectTest() { AddItem(kAnimatedHat, kSlotHat, 0, 0, "particles_large2.hxtex").animInterval = 200; }

    // The hat's cells over `steps` frames of 200 ms, with the avatar put in `state` each frame.
    std::vector<std::pair<int32_t, int32_t>> HatCells(ObjectWithHatEffect& hat, int steps, uint8_t state,
                                                      CL_Vec2<float> velocity)
    {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int step = 0; step < steps; ++step) {
            Update(200);
            Record().m_animState = state;
            Record().m_velocity = velocity;
            Draw();
            const std::vector<ItemDrawRow> rows = DrawsOf(hat.m_pSurface);
            if (!rows.empty())
                cells.emplace_back(rows.back().cellX, rows.back().cellY);
        }
        return cells;
    }
};

// Standing: back and forth over (0,0), (1,0), (2,0) (0, 1, 2, 1, 0, ...); moving: (0,3)/(1,3); in
// the air (0,1)/(1,1) rising and (0,2)/(1,2) falling; another state (punching) cycles the standing
// cells forward (0, 1, 2, 0).
TEST_F(ObjectWithHatEffectTest, CellsFollowTheAnimationState)
{
    Wear({kAnimatedHat, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* hat = RegistryObject<ObjectWithHatEffect>(kAnimatedHat);
    ASSERT_NE(hat, nullptr);
    Frame();
    const auto standing = HatCells(*hat, 8, kAnimStand, {});
    ASSERT_EQ(standing.size(), 8u);
    for (size_t i = 0; i + 1 < standing.size(); ++i) {
        EXPECT_EQ(standing[i].second, 0);
        EXPECT_EQ(std::abs(standing[i + 1].first - standing[i].first), 1) << i;
        if (i + 4 < standing.size()) {
            EXPECT_EQ(standing[i + 4], standing[i]);
        }
    }
    struct Case {
        const char* name;
        uint8_t state;
        CL_Vec2<float> velocity;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const Case cases[] = {
        {"moving", kAnimWalk, {60.0f, 0.0f}, {{0, 3}, {1, 3}}},
        {"rising", kAnimAir, {0.0f, -40.0f}, {{0, 1}, {1, 1}}},
        {"falling", kAnimAir, {0.0f, 40.0f}, {{0, 2}, {1, 2}}},
        {"punching", kAnimPunch, {}, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cells = HatCells(*hat, 6, c.state, c.velocity);
        const std::set<std::pair<int32_t, int32_t>> shown(cells.begin(), cells.end());
        EXPECT_EQ(shown, c.cells);
    }
    // Punching goes forward: each cell is followed by the next column, wrapping after 2.
    const auto punching = HatCells(*hat, 6, kAnimPunch, {});
    for (size_t i = 0; i + 1 < punching.size(); ++i)
        EXPECT_EQ(punching[i + 1].first, (punching[i].first + 1) % 3);
}

// The wearer has its own logics object while it wears the hat and loses it when it takes it off; an
// item record with a period of 0 draws no hat.
TEST_F(ObjectWithHatEffectTest, LogicsPerWearerAndNoHatWithoutAPeriod)
{
    AvatarRenderData& d = Wear({kAnimatedHat, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_NE(dynamic_cast<ObjectWithHatEffectLogics*>(d.FindLogics(kAnimatedHat)), nullptr);
    ChangeClothes({});
    Frame();
    EXPECT_EQ(d.FindLogics(kAnimatedHat), nullptr);
    m_items.Item(kAnimatedHat).animInterval = 0;
    Wear({kAnimatedHat, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* hat = RegistryObject<ObjectWithHatEffect>(kAnimatedHat);
    ASSERT_NE(hat, nullptr);
    Frame();
    EXPECT_TRUE(DrawsOf(hat->m_pSurface).empty());
}

}  // namespace
