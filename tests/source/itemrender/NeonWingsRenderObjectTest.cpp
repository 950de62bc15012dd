// The neon wings worn by the lab's avatar: the air-jump flash and sparkle, the ready glow and flap
// cells in the air, the glow chase at rest, and which pass draws them.
#include "itemrender/NeonWingsRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

constexpr uint16_t kNeonWings = 10172;

class NeonWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NeonWingsRenderObjectTest() { AddItem(kNeonWings, kSlotBack); }

    NeonWingsRenderObject& WearWings()
    {
        Wear({0, 0, 0, 0, 0, 0, kNeonWings, 0, 0});
        Frame();
        auto* wings = RegistryObject<NeonWingsRenderObject>(kNeonWings);
        EXPECT_NE(wings, nullptr);
        return *wings;
    }
    // (column, row, alpha) of each draw of `sheet` since the log was cleared.
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> Cells(const SurfaceAnim* sheet) const
    {
        std::vector<std::tuple<int32_t, int32_t, uint32_t>> cells;
        for (const testsupport::ItemDrawRow& row : DrawsOf(sheet))
            cells.emplace_back(row.cellX, row.cellY, row.color & 0xFF);
        return cells;
    }
};

using NeonWingCells = std::vector<std::tuple<int32_t, int32_t, uint32_t>>;

// After a granted air jump the flash (0, 2) fades over 1000 ms and the sparkle (1, 2) over 300 ms,
// each drawn as a mirrored pair around the moving wings; a black pass shows the wings in front
// without either, and the ordinary front pass (no tint) draws nothing.
TEST_F(NeonWingsRenderObjectTest, FlashAndSparkleFadeAfterAnAirJump)
{
    NeonWingsRenderObject& wings = WearWings();
    AvatarRenderData& d = Record();
    d.m_onGround = 1;
    d.m_velocity = {60.0f, 0.0f};
    d.m_animState = kAnimWalk;
    wings.Update();
    struct Case {
        uint32_t sinceJump;
        int32_t flashAlpha;
        int32_t sparkleAlpha;
    };
    const Case cases[] = {{0, 255, 255}, {150, 216, 127}, {300, 178, 0}, {301, 178, -1}, {1000, 0, -1},
                          {1001, -1, -1}};
    for (const Case& c : cases) {
        d.m_neonWingsValue = static_cast<int32_t>(ItemClock::Now() - c.sinceJump);
        LogDraws();
        wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0xFFFFFFFF, false);
        NeonWingCells expected;
        if (c.flashAlpha >= 0)
            expected.insert(expected.end(), 2, {0, 2, static_cast<uint32_t>(c.flashAlpha)});
        const NeonWingCells drawn = Cells(wings.m_pSurface);
        ASSERT_GE(drawn.size(), 2u) << c.sinceJump;
        const int32_t groundCell = std::get<0>(drawn[expected.size()]);
        expected.insert(expected.end(), 2, {groundCell, 1, 255});
        if (c.sparkleAlpha >= 0)
            expected.insert(expected.end(), 2, {1, 2, static_cast<uint32_t>(c.sparkleAlpha)});
        EXPECT_EQ(drawn, expected) << c.sinceJump;
    }
    d.m_neonWingsValue = static_cast<int32_t>(ItemClock::Now());
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0x000000FF, false);
    wings.RenderFront(100.0f, 150.0f, 0);
    EXPECT_TRUE(Cells(wings.m_pSurface).empty());
    wings.RenderFront(100.0f, 150.0f, 0x000000FF);
    const NeonWingCells black = Cells(wings.m_pSurface);
    ASSERT_EQ(black.size(), 2u);
    EXPECT_EQ(std::get<1>(black[0]), 1);
}

// In the air the flap frame picks the air cell, with the small ready glow (2, 2) at half alpha while
// an air jump is ready; at rest on the ground the glow chase runs on row 4 of its sheet, and not
// while walking. Under the device shirt only the flashes remain.
TEST_F(NeonWingsRenderObjectTest, AirCellsReadyGlowAndRestingChase)
{
    NeonWingsRenderObject& wings = WearWings();
    AvatarRenderData& d = Record();
    d.m_neonWingsValue = static_cast<int32_t>(ItemClock::Now() - 5000);
    d.m_onGround = 0;
    d.m_animState = kAnimAir;
    d.m_wingFrame = 2.7f;
    wings.Update();
    for (const bool ready : {true, false}) {
        Owner().m_bLandingJumpArmed = ready;
        LogDraws();
        wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0xFFFFFFFF, false);
        NeonWingCells expected;
        if (ready)
            expected = {{2, 2, 127}, {2, 2, 127}};
        expected.insert(expected.end(), 2, {2, 0, 255});
        EXPECT_EQ(Cells(wings.m_pSurface), expected) << ready;
        EXPECT_TRUE(Cells(wings.m_pGlowSurface).empty());
    }

    d.m_onGround = 1;
    d.m_animState = kAnimStand;
    d.m_velocity = {0.0f, 0.0f};
    wings.Update();
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0xFFFFFFFF, false);
    const NeonWingCells glow = Cells(wings.m_pGlowSurface);
    ASSERT_EQ(glow.size(), 2u);
    EXPECT_EQ(std::get<1>(glow[0]), 4);
    d.m_velocity = {60.0f, 0.0f};
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0xFFFFFFFF, false);
    EXPECT_TRUE(Cells(wings.m_pGlowSurface).empty());

    ChangeClothes({0, 10048, 0, 0, 0, 0, kNeonWings, 0, 0});
    d.m_neonWingsValue = static_cast<int32_t>(ItemClock::Now());
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kNeonWings, 0xFFFFFFFF, false);
    EXPECT_EQ(Cells(wings.m_pSurface), (NeonWingCells{{0, 2, 255}, {0, 2, 255}, {1, 2, 255}, {1, 2, 255}}));
}

}  // namespace
