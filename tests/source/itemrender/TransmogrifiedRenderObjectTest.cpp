// The transmogrification costumes drawn in place of the avatar: their cell lists by motion, the big
// costume's occasional branch cells, and the bots' step sound.
#include "itemrender/TransmogrifiedRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using TransmogCells = std::set<std::pair<int32_t, int32_t>>;

constexpr uint16_t kTransmogBot = 7480;
constexpr uint16_t kTransmogBigEntry = 5481;
constexpr uint16_t kTransmogWalkingBotEntry = 9173;
constexpr uint16_t kTransmogSteppingFeet = 7384;

class TransmogrifiedRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TransmogrifiedRenderObjectTest()
    {
        AddItem(kTransmogBot, kSlotHand);
        AddItem(kTransmogSteppingFeet, kSlotFeet);
    }

    // The cells `object` draws over `frames` drawings `stepMs` apart.
    TransmogCells CellsSeen(AvatarRenderObject* object, int frames, uint32_t stepMs)
    {
        TransmogCells cells;
        for (int i = 0; i < frames; ++i) {
            m_host.Advance(stepMs);
            Draw();
            for (const testsupport::ItemDrawRow& row : DrawsOf(object->m_pSurface))
                cells.insert({row.cellX, row.cellY});
        }
        return cells;
    }
};

// The bot plays every listed cell of its motion's list and no other: standing (0..3, 0), walking
// rows 1 and 2, punching (0, 3) and (1, 3), rising (2, 3), falling (3, 3).
TEST_F(TransmogrifiedRenderObjectTest, BotListsByMotion)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTransmogBot, 0, 0, 0});
    auto* bot = RegistryObject<TransmogrifiedRenderObjectBot>(kTransmogBot);
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(bot->m_pSurface, nullptr);
    EXPECT_EQ(bot->m_framePeriod, 150u);
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        bool onGround;
        bool punching;
        TransmogCells cells;
    };
    const Case cases[] = {
        {"standing", {}, true, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"walking",
         {60.0f, 0.0f},
         true,
         false,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"punching", {}, true, true, {{0, 3}, {1, 3}}},
        {"rising", {0.0f, -50.0f}, false, false, {{2, 3}}},
        {"falling", {0.0f, 50.0f}, false, false, {{3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_velocity = c.velocity;
        d.m_onGround = c.onGround ? 1 : 0;
        d.m_animState = c.punching ? kAnimPunch : 0;
        EXPECT_EQ(CellsSeen(bot, 24, 150), c.cells);
    }
}

// The big costume's idle loop plays cells 0-5 of row 0 and shows 6 and 7 only through its branches
// (from cells 2 and 5, one time in four); its walk shows the ninth cell (0, 2) only through its branch.
TEST_F(TransmogrifiedRenderObjectTest, BigCostumeBranchesToItsExtraCells)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTransmogBot, 0, 0, 0});
    auto* big = RegistryObject<TransmogrifiedRenderObject>(kTransmogBigEntry);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->m_pSurface, nullptr);
    d.m_renderObjects = {big};
    d.m_velocity = {};
    const TransmogCells idle = CellsSeen(big, 400, 150);
    for (int32_t column = 0; column < 8; ++column)
        EXPECT_EQ(idle.count({column, 0}), 1u) << column;
    EXPECT_EQ(idle.size(), 8u);
    d.m_velocity = {60.0f, 0.0f};
    const TransmogCells walk = CellsSeen(big, 400, 150);
    EXPECT_EQ(walk.size(), 9u);
    EXPECT_EQ(walk.count({0, 2}), 1u);
    // Without its branches the idle loop keeps to its first six cells.
    big->m_idleBranches.clear();
    d.m_velocity = {};
    const TransmogCells plain = CellsSeen(big, 100, 150);
    EXPECT_EQ(plain, (TransmogCells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

// The bots' step sound: only in the stepping form of feet 7384 while moving sideways, at most every
// 500 ms, and not once the sideways speed is exactly 0.
TEST_F(TransmogrifiedRenderObjectTest, BotStepSound)
{
    AvatarRenderData& d = Wear({0, 0, 0, kTransmogSteppingFeet, 0, kTransmogBot, 0, 0, 0});
    auto* walker = RegistryObject<TransmogrifiedRenderObjectWBot>(kTransmogWalkingBotEntry);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->m_framePeriod, 200u);
    d.m_velocity = {60.0f, 0.0f};
    const auto stepsOver = [&](int frames) {
        m_host.sounds.clear();
        for (int i = 0; i < frames; ++i) {
            m_host.Advance(100);
            walker->UpdateEffects(&d, false, false, false, false);
        }
        size_t steps = 0;
        for (const auto& sound : m_host.sounds)
            steps += sound.file == "audio/lb_sfx2.wav" ? 1 : 0;
        return steps;
    };
    EXPECT_EQ(stepsOver(10), 0u);
    d.m_stateFlags2 |= 0x80000;
    // A step at once, then one every 600 ms (the first 100 ms frame past the 500 ms gap).
    EXPECT_EQ(stepsOver(12), 2u);
    d.m_velocity = {0.0f, 0.0f};
    EXPECT_EQ(stepsOver(10), 0u);
}

}  // namespace
