// The wyvern wings and the zodiac wings worn by the lab's avatar: the wyvern's wing cells by wing
// state, its trail and jump burst; the zodiac wings' cells, walking trail and the burst's sign cell
// from the server's date.
#include "itemrender/WyvernWingsRenderObject.h"
#include "itemrender/ZodiacWingsRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kWyvernWings = 11288;
constexpr uint16_t kZodiacWings = 10054;
constexpr uint16_t kWingsDeviceShirt = 10048;

class WyvernWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    WyvernWingsRenderObjectTest()
    {
        AddItem(kWyvernWings, kSlotBack, 1, 1, "particles8.hxtex");
        AddItem(kZodiacWings, kSlotBack, 1, 1, "particles7.hxtex").animInterval = 100;
        AddItem(kWingsDeviceShirt, kSlotShirt);
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
};

// The wyvern's wings drawn at (100, 150), avatar scale 1, facing right. Resting (wing state 0, flap
// above 3.5) the far wing (7, 5) is on the back layer 24 right and the near one (6, 5) in front 24
// left, both 17 up. Flapping (state 1, flap 1.2: cell int(3 - 1.2) = 1) both are on the back layer
// 32 out, the far one mirrored, nothing in front. Walking shows walk cell i plus three columns for
// the far wing, one lower except at i = 2; i = 0 and 3 come from the effect sheet, two columns on.
TEST_F(WyvernWingsRenderObjectTest, WyvernWingCellsFollowTheWingState)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWyvernWings, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& wings = *RegistryObject<WyvernWingsRenderObject>(kWyvernWings);
    SurfaceAnim* fx = LoadItemSheet("game/particles_large4.hxtex");
    struct Case {
        const char* name;
        float vx;
        uint8_t wingState;
        float flap;
        int32_t frame;
        SurfaceAnim* sheet;
        std::vector<ItemSpriteRow> back;
        std::vector<ItemSpriteRow> front;
    };
    const Case cases[] = {
        {"resting", 0.0f, 0, 3.9f, 0, wings.m_pSurface,
         {{7, 5, {124, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}},
         {{6, 5, {76, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}}},
        {"flapping", 0.0f, 1, 1.2f, 0, wings.m_pSurface,
         {{1, 6, {132, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, true}, {1, 6, {68, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}},
         {}},
        {"walking, cell 1", 60.0f, 0, 3.9f, 1, wings.m_pSurface,
         {{3, 5, {124, 134}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}},
         {{0, 5, {76, 134}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}}},
        {"walking, cell 2 level", 60.0f, 0, 3.9f, 2, wings.m_pSurface,
         {{4, 5, {124, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}},
         {{1, 5, {76, 133}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}}},
        {"walking, cell 0 from the effect sheet", 60.0f, 0, 3.9f, 0, fx,
         {{14, 0, {124, 134}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}},
         {{12, 0, {76, 134}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_velocity = {c.vx, 0.0f};
        d.m_onGround = 1;
        d.m_wingState = c.wingState;
        d.m_wingFrame = c.flap;
        d.m_scale = {1.0f, 1.0f};
        wings.m_frame = c.frame;
        LogDraws();
        wings.RenderBackBehind(100.0f, 150.0f, kWyvernWings, 0xFFFFFFFF, false);
        testsupport::ExpectSprites(SpritesOf(c.sheet), c.back);
        LogDraws();
        wings.RenderFront(100.0f, 150.0f, 0);
        testsupport::ExpectSprites(SpritesOf(c.sheet), c.front);
    }
}

// The first walking wing drawing after landing sets the flap to 3.9; later ones leave it.
TEST_F(WyvernWingsRenderObjectTest, WyvernLandingWhileWalkingResetsTheFlap)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWyvernWings, 0, 0});
    Fly(40.0f);
    Frame(16);
    auto& wings = *RegistryObject<WyvernWingsRenderObject>(kWyvernWings);
    wings.DrawWing(100.0f, 150.0f, 0xFFFFFFFF, false, 1);
    d.m_onGround = 1;
    d.m_velocity = {60.0f, 0.0f};
    d.m_wingFrame = 1.0f;
    wings.DrawWing(100.0f, 150.0f, 0xFFFFFFFF, false, 1);
    EXPECT_FLOAT_EQ(d.m_wingFrame, 3.9f);
    d.m_wingFrame = 1.0f;
    wings.DrawWing(100.0f, 150.0f, 0xFFFFFFFF, false, 1);
    EXPECT_FLOAT_EQ(d.m_wingFrame, 1.0f);
}

// The trail (916) runs while the wings are worn, steered to the avatar's net id and facing; the jump
// burst (917) starts in the air on the extra jump. The device shirt or taking the wings off stops both.
TEST_F(WyvernWingsRenderObjectTest, WyvernTrailAndJumpBurst)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWyvernWings, 0, 0});
    Walk(0.0f);
    Frame(16);
    ASSERT_EQ(Running(916), 1u);
    EXPECT_EQ(RunningEmitters(916)[0]->m_vars.m_ownerNetID, d.m_ownerNetId);
    EXPECT_FLOAT_EQ(RunningEmitters(916)[0]->m_vars.m_value, 1.0f);
    EXPECT_FLOAT_EQ(RunningEmitters(916)[0]->m_vars.m_interval, 0.2f);
    EXPECT_EQ(Running(917), 0u);
    Fly(-80.0f);
    Owner().m_bItemJump = true;
    Update(16);
    ASSERT_EQ(d.m_animState, kAnimAir);
    EXPECT_EQ(Running(917), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(916)[0]->m_vars.m_interval, 0.0f);
    Draw();
    Owner().m_bItemJump = false;

    ChangeClothes({0, kWingsDeviceShirt, 0, 0, 0, 0, kWyvernWings, 0, 0});
    Frame(16);
    EXPECT_EQ(Running(916), 0u);
    ChangeClothes({0, 0, 0, 0, 0, 0, kWyvernWings, 0, 0});
    Frame(16);
    EXPECT_EQ(Running(916), 1u);
    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame(16);
    EXPECT_EQ(Running(916), 0u);
}

// The sign of a date, by the month's boundary days.
TEST_F(WyvernWingsRenderObjectTest, ZodiacSignForDate)
{
    struct Case {
        int32_t month;
        int32_t day;
        int32_t sign;
    };
    const Case cases[] = {{1, 19, 9},  {1, 20, 10}, {2, 18, 10}, {2, 19, 11}, {3, 20, 11}, {3, 21, 0},
                          {4, 19, 0},  {4, 20, 1},  {5, 20, 1},  {5, 21, 2},  {6, 20, 2},  {6, 21, 3},
                          {7, 22, 3},  {7, 23, 4},  {8, 23, 5},  {9, 23, 6},  {10, 22, 6}, {10, 23, 7},
                          {11, 21, 7}, {11, 22, 8}, {12, 21, 8}, {12, 22, 9}, {0, 5, -1},  {13, 1, -1}};
    for (const Case& c : cases) {
        int32_t sign = -1;
        GetZodiacSignForDate(c.month, c.day, sign);
        EXPECT_EQ(sign, c.sign) << c.month << "/" << c.day;
    }
}

// The jump burst (476) on the back slot carries the cell of the date's sign: 20 March sign 11
// (7, 1), 21 March sign 0 (1, 0), no date yet (month 0) sign 0; without a game, sign 1 (2, 0).
// Landing ends it.
TEST_F(WyvernWingsRenderObjectTest, ZodiacBurstShowsTheSignOfTheServerDate)
{
    struct Case {
        const char* name;
        bool game;
        std::pair<int32_t, int32_t> date;
        ItemCell cell;
    };
    const Case cases[] = {
        {"20 March", true, {3, 20}, {7, 1}},
        {"21 March", true, {3, 21}, {1, 0}},
        {"no date", true, {0, 0}, {1, 0}},
        {"no game", false, {3, 20}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.gameLogic = c.game;
        m_host.serverDate = c.date;
        Wear({0, 0, 0, 0, 0, 0, kZodiacWings, 0, 0});
        Fly(-80.0f);
        Frame(16);
        Owner().m_bItemJump = true;
        Update(16);
        const ParticleEmitter& burst = SlotEmitter(kSlotBack);
        ASSERT_TRUE(IsRunningEffect(burst, 476));
        EXPECT_EQ(burst.m_vars.m_cell, c.cell);
        Draw();
        Owner().m_bItemJump = false;
        Walk(0.0f);
        Frame(16);
        EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    }
    m_host.gameLogic = true;
}

// Standing, the wings play the 24-cell ground sequence (100 ms a cell from the record); in the air the
// cell is the air list's at the wing flap. Two copies 39 to each side and 19 up, the right one
// mirrored. Walking keeps one trail (474) for the wearer: drawing again while it bursts starts no
// other (a new one for every drawing would take the world's emitters from everyone around), and the
// drawing after it has ended starts the next.
TEST_F(WyvernWingsRenderObjectTest, ZodiacWingCellsAndWalkingTrail)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kZodiacWings, 0, 0});
    Walk(0.0f);
    m_host.Advance(300000 - 100 - ItemClock::Now());
    Frame(100);
    auto& wings = *RegistryObject<ZodiacWingsRenderObject>(kZodiacWings);
    ASSERT_EQ(d.m_animState, kAnimStand);
    // Tick 300000: cell 3000 mod 24 = 0, (3, 0).
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kZodiacWings, 0xFFFFFFFF, false);
    testsupport::ExpectSprites(SpritesOf(wings.m_pSurface),
                               {{3, 0, {61, 131}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, false},
                                {3, 0, {139, 131}, {1, 1}, 1, 0xFFFFFFFF, 0, {}, true}});
    Frame(100);
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kZodiacWings, 0xFFFFFFFF, false);
    ASSERT_FALSE(SpritesOf(wings.m_pSurface).empty());
    EXPECT_EQ(SpritesOf(wings.m_pSurface)[0].cellY, 1);
    EXPECT_EQ(SpritesOf(wings.m_pSurface)[0].cellX, 0);

    Fly(-60.0f);
    Frame(16);
    ASSERT_EQ(d.m_animState, kAnimAir);
    d.m_wingFrame = 2.5f;
    LogDraws();
    wings.RenderBackBehind(100.0f, 150.0f, kZodiacWings, 0xFFFFFFFF, false);
    ASSERT_FALSE(SpritesOf(wings.m_pSurface).empty());
    EXPECT_EQ(SpritesOf(wings.m_pSurface)[0].cellX, 2);
    EXPECT_EQ(SpritesOf(wings.m_pSurface)[0].cellY, 0);

    Walk(60.0f);
    Frame(16);
    ASSERT_EQ(Running(474), 1u);
    wings.RenderBehind(100.0f, 150.0f, 0);
    wings.RenderBehind(100.0f, 150.0f, 0);
    EXPECT_EQ(Running(474), 1u);
    // Two bursts a few hundredths of a second apart, then the trail ends.
    for (int step = 0; step < 100 && Running(474) != 0; ++step) {
        m_clock.Step();
        m_particles.Update();
    }
    ASSERT_EQ(Running(474), 0u);
    wings.RenderBehind(100.0f, 150.0f, 0);
    EXPECT_EQ(Running(474), 1u);
    Walk(0.0f);
    Frame(16);
    const size_t standing = Running(474);
    wings.RenderBehind(100.0f, 150.0f, 0);
    EXPECT_EQ(Running(474), standing);
}

}  // namespace
