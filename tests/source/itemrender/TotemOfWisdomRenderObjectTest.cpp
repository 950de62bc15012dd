// The Totem of Wisdom set worn by the lab's avatar: the protocol that serves it, the robes' two
// alternating cells and the moon's orbit behind and in front of the body.
#include "itemrender/TotemOfWisdomRenderObject.h"
#include "tests/support/avatar/OrbitSetLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kTotemChest = 3236;
constexpr uint16_t kTotemPlainExtra = 5128;
constexpr uint16_t kTotemMoonExtra = 5134;
constexpr const char* kTotemRobeSheetFile = "game/player_chestitem2.hxtex";
constexpr const char* kTotemMoonSheetFile = "game/particles.hxtex";

class TotemOfWisdomRenderObjectTest : public testsupport::OrbitSetLab {
protected:
    TotemOfWisdomRenderObjectTest()
        : OrbitSetLab({.item = kTotemChest,
                       .slot = kSlotChest,
                       .cellX = 2,
                       .cellY = 3,
                       .textureFile = "particles8.hxtex",
                       .pairedSheet = kTotemRobeSheetFile,
                       .orbitSheet = kTotemMoonSheetFile})
    {
    }
};

// Up to protocol 32 neither robe nor moon has a sheet or an item id, and nothing of theirs is drawn.
TEST_F(TotemOfWisdomRenderObjectTest, ServedFromProtocol33)
{
    ExpectServedFromProtocol33<TotemOfWisdomWinterRobe_2, TotemOfWisdomMoon>(
        kTotemMoonExtra, {.pairedEntry = 5130, .pairedItem = 3236, .orbitEntry = kTotemMoonExtra, .orbitItem = 5132},
        [&] { FrameAtGameTick(100500); },
        [&](bool served, TotemOfWisdomMoon&) {
            EXPECT_EQ(DrawsOf(kTotemRobeSheetFile).empty(), !served);
            EXPECT_EQ(DrawsOf(kTotemMoonSheetFile).size(), served ? 1u : 0u);
        });
}

// The first robe shows columns 3 and 4 of row 0, the second 5 and 6, changing every 200 ms of the
// system clock (which runs while the game timer is paused).
TEST_F(TotemOfWisdomRenderObjectTest, RobeCellsAlternateOnTheSystemClock)
{
    struct Case {
        uint16_t extra;
        uint32_t systemTick;
        int32_t column;
    };
    const Case cases[] = {{kTotemPlainExtra, 0, 3}, {kTotemPlainExtra, 200, 4}, {kTotemPlainExtra, 399, 4},
                          {kTotemMoonExtra, 400, 5}, {kTotemMoonExtra, 600, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemTick);
        WearSet(c.extra);
        m_host.systemTick = c.systemTick;
        Frame(0);
        const std::vector<testsupport::ItemDrawRow> rows = DrawsOf(kTotemRobeSheetFile);
        ASSERT_FALSE(rows.empty());
        for (const testsupport::ItemDrawRow& row : rows) {
            EXPECT_EQ(row.cellX, c.column);
            EXPECT_EQ(row.cellY, 0);
        }
    }
}

// The moon circles 24 pixels to either side of the point 26 above the avatar's (100, 160), in faint
// white (alpha 0xE1): (1 - 0.25) x 0.4 = 0.3 behind at the middle on the way down, 0.5 in front on the way up,
// 0.4 at the turning points.
TEST_F(TotemOfWisdomRenderObjectTest, MoonCirclesBehindAndInFront)
{
    WearSet(kTotemMoonExtra);
    auto* moon = RegistryObject<TotemOfWisdomMoon>(kTotemMoonExtra);
    ASSERT_NE(moon, nullptr);
    ExpectOrbitAtGameTicks({9, 13}, 134.0f, 0xFFFFFFE1, [&] { return moon->m_orbit < moon->m_prevOrbit; },
                           {
                               {101000, true, 100.0f, 0.3f},
                               {101500, true, 76.0f, 0.4f},
                               {102000, false, 100.0f, 0.5f},
                               {102500, false, 124.0f, 0.4f},
                           });
}

}  // namespace
