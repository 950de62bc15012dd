// The Totem of Wisdom set worn by the lab's avatar: the protocol that serves it, the robes' two
// alternating cells and the moon's orbit behind and in front of the body.
#include "itemrender/TotemOfWisdomRenderObject.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kTotemChest = 3236;
constexpr uint16_t kTotemPlainExtra = 5128;
constexpr uint16_t kTotemMoonExtra = 5134;
constexpr const char* kTotemRobeSheetFile = "game/player_chestitem2.hxtex";
constexpr const char* kTotemMoonSheetFile = "game/particles.hxtex";

class TotemOfWisdomRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TotemOfWisdomRenderObjectTest()
    {
        SetServerProtocolVersion(33);
        AddItem(kTotemChest, kSlotChest, 2, 3, "particles8.hxtex");
    }
    ~TotemOfWisdomRenderObjectTest() override { SetServerProtocolVersion(0); }

    AvatarRenderData& WearSet(uint16_t extra)
    {
        const std::array<uint16_t, 9> clothes{0, 0, 0, 0, 0, 0, 0, 0, kTotemChest};
        AvatarRenderData& d = Wear(clothes);
        Owner().m_extraItemId = extra;
        ChangeClothes(clothes);
        return d;
    }

    // A frame at game tick `tick` after one 16 ms earlier, so that the moon's last change is the
    // one into `tick`.
    void FrameAtGameTick(uint32_t tick)
    {
        m_host.gameTick = tick - 16;
        Frame(0);
        Frame(16);
    }
};

// Up to protocol 32 neither robe nor moon has a sheet or an item id, and nothing of theirs is drawn.
TEST_F(TotemOfWisdomRenderObjectTest, ServedFromProtocol33)
{
    for (const int32_t protocol : {32, 33}) {
        SCOPED_TRACE(protocol);
        SetServerProtocolVersion(protocol);
        WearSet(kTotemMoonExtra);
        auto* robe = RegistryObject<TotemOfWisdomWinterRobe_2>(5130);
        auto* moon = RegistryObject<TotemOfWisdomMoon>(kTotemMoonExtra);
        ASSERT_NE(robe, nullptr);
        ASSERT_NE(moon, nullptr);
        FrameAtGameTick(100500);
        const bool served = protocol > 32;
        EXPECT_EQ(robe->m_itemId, served ? 3236 : 0);
        EXPECT_EQ(moon->m_itemId, served ? 5132 : 0);
        EXPECT_EQ(DrawsOf(kTotemRobeSheetFile).empty(), !served);
        EXPECT_EQ(DrawsOf(kTotemMoonSheetFile).size(), served ? 1u : 0u);
    }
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
    struct Case {
        uint32_t tick;
        bool behind;
        float x;
        float size;
    };
    const Case cases[] = {
        {101000, true, 100.0f, 0.3f},
        {101500, true, 76.0f, 0.4f},
        {102000, false, 100.0f, 0.5f},
        {102500, false, 124.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        FrameAtGameTick(c.tick);
        testsupport::ExpectSprites(SpritesOf(LoadItemSheet(kTotemMoonSheetFile)),
                                   {{9, 13, {c.x, 134.0f}, {c.size, c.size}, 2, 0xFFFFFFE1, 0.0f, {}, false}});
        EXPECT_EQ(moon->m_orbit < moon->m_prevOrbit, c.behind);
    }
}

}  // namespace
