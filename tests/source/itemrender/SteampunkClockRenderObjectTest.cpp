// The steampunk clock held by the lab's avatar.
#include "itemrender/SteampunkClockRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSteampunkClock = 10714;

class SteampunkClockRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SteampunkClockRenderObjectTest()
    {
        AddItem(kSteampunkClock, kSlotHand, 4, 3, "particles8.hxtex");
        AddItem(10618, kSlotFeet, 1, 1);
    }

    SteampunkClockRenderObject* Clock(AvatarRenderData& d)
    {
        auto* clock = RegistryObject<SteampunkClockRenderObject>(kSteampunkClock);
        if (clock)
            clock->m_pAvatarRenderData = &d;
        return clock;
    }
    // One update of the clock `ms` after the last, moving vertically at `vy`.
    void Step(SteampunkClockRenderObject& clock, AvatarRenderData& d, uint32_t ms, float vy)
    {
        m_host.Advance(ms);
        d.m_velocity = {0.0f, vy};
        clock.Update();
    }
};

// Standing, the hand steps 10 degrees once the period of 1000 ms has fully passed since the last
// step, and the dial shows face (now / 1000) mod 4.
TEST_F(SteampunkClockRenderObjectTest, StandingHandTicksOncePerSecond)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSteampunkClock, 0, 0, 0});
    Frame();
    SteampunkClockRenderObject* clock = Clock(d);
    ASSERT_NE(clock, nullptr);
    const std::shared_ptr<SteampunkClockRenderObject::State> s = clock->GetState(&d);
    // The frame stepped the hand already.
    const float angle = s->m_clockHandAngle;
    const uint32_t stepped = s->m_clockStepTick;
    ASSERT_EQ(stepped, ItemClock::Now());
    Step(*clock, d, 1000, 0.0f);
    EXPECT_FLOAT_EQ(s->m_clockHandAngle, angle);
    EXPECT_EQ(s->m_clockDialFrame, static_cast<int32_t>((ItemClock::Now() / 1000) % 4));
    Step(*clock, d, 1, 0.0f);
    EXPECT_FLOAT_EQ(s->m_clockHandAngle, angle + 10.0f);
    for (int i = 0; i < 5; ++i) {
        Step(*clock, d, 600, 0.0f);
        EXPECT_EQ(s->m_clockDialFrame, static_cast<int32_t>((ItemClock::Now() / 1000) % 4));
    }
    EXPECT_FLOAT_EQ(s->m_clockHandAngle, angle + 30.0f);
    // Moving vertically the hand spins 150 degrees a second of frame time.
    Step(*clock, d, 200, -30.0f);
    EXPECT_FLOAT_EQ(s->m_clockHandAngle, angle + 60.0f);
}

// One rising pulse per climb: from 0 the first time, then from 1.0, growing by 1.0 a second and
// ending past 1.5; a new one needs the vertical speed to return to 0 first. The falling pulse jumps
// to 1.5 in its first frame and shrinks by 0.5 a second, restarting while the fall lasts; the pulse
// colours are white at alpha int(40 x scale).
TEST_F(SteampunkClockRenderObjectTest, RisingAndFallingPulses)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSteampunkClock, 0, 0, 0});
    Frame();
    SteampunkClockRenderObject* clock = Clock(d);
    ASSERT_NE(clock, nullptr);
    const std::shared_ptr<SteampunkClockRenderObject::State> s = clock->GetState(&d);
    // Steps of 125 ms: the rising pulse grows 0.125 a step, the falling one shrinks 0.0625.
    Step(*clock, d, 125, -40.0f);
    EXPECT_TRUE(s->m_clockRiseActive);
    EXPECT_FLOAT_EQ(s->m_clockRiseScale, 0.125f);
    EXPECT_EQ(s->m_clockRiseColor, 0xFFFFFF05u);
    for (int i = 0; i < 11; ++i)
        Step(*clock, d, 125, -40.0f);
    EXPECT_FLOAT_EQ(s->m_clockRiseScale, 1.5f);
    EXPECT_TRUE(s->m_clockRiseActive);
    EXPECT_EQ(s->m_clockRiseColor, 0xFFFFFF00u | 60u);
    Step(*clock, d, 125, -40.0f);
    EXPECT_FALSE(s->m_clockRiseActive);
    EXPECT_FLOAT_EQ(s->m_clockRiseScale, 1.0f);
    Step(*clock, d, 125, -40.0f);
    EXPECT_FALSE(s->m_clockRiseActive);
    Step(*clock, d, 125, 0.0f);
    Step(*clock, d, 125, -40.0f);
    EXPECT_TRUE(s->m_clockRiseActive);
    EXPECT_FLOAT_EQ(s->m_clockRiseScale, 1.125f);

    Step(*clock, d, 125, 40.0f);
    EXPECT_FALSE(s->m_clockFallActive);
    EXPECT_FLOAT_EQ(s->m_clockFallScale, 1.5f);
    EXPECT_EQ(s->m_clockFallColor, 0xFFFFFF00u | 60u);
    for (int i = 1; i <= 8; ++i) {
        Step(*clock, d, 125, 40.0f);
        EXPECT_TRUE(s->m_clockFallActive) << i;
        EXPECT_FLOAT_EQ(s->m_clockFallScale, 1.5f - 0.0625f * static_cast<float>(i));
    }
    EXPECT_EQ(s->m_clockFallColor, 0xFFFFFF00u | 40u);
    Step(*clock, d, 125, 40.0f);
    EXPECT_FALSE(s->m_clockFallActive);
    EXPECT_FLOAT_EQ(s->m_clockFallScale, 1.5f);
}

// The face (3, 2) and the hand (8, 4) turn with the hand angle 24 pixels above the avatar, the dial
// face between them, then one puff per puff record; the pulses draw additively over it. Nothing is
// drawn with a colour override, shirt 10048, plain form or while riding the pirate ship.
TEST_F(SteampunkClockRenderObjectTest, ClockFaceFloatsAboveTheHead)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSteampunkClock, 0, 0, 0});
    d.m_pos = {100.6f, 160.7f};
    Walk(0.0f);
    Frame();
    SteampunkClockRenderObject* clock = Clock(d);
    ASSERT_NE(clock, nullptr);
    const std::shared_ptr<SteampunkClockRenderObject::State> s = clock->GetState(&d);
    s->m_clockHandAngle = 40.0f;
    s->m_clockDialFrame = 2;
    s->m_clockRiseActive = false;
    s->m_clockFallActive = false;
    LogDraws();
    clock->RenderBehind(0.0f, 0.0f, 0);
    const CL_Vec2<float> at{100.0f, 136.0f};
    const std::vector<ItemSpriteRow> dial = SpritesOf(clock->m_pDialSurface);
    testsupport::ExpectSprites(dial, {{3, 2, at, {1.0f, 1.0f}, 1, 0xFFFFFFFF, 40.0f, {}, false},
                                      {2, 3, at, {1.0f, 1.0f}, 1, 0xFFFFFFFF, 0.0f, {}, false}});
    testsupport::ExpectSprites(SpritesOf(clock->m_pSparkSurface),
                               {{8, 4, at, {1.0f, 1.0f}, 1, 0xFFFFFFFF, 40.0f, {}, false}});
    EXPECT_EQ(SpritesOf(clock->m_pPuffSurface).size(), d.m_heartAuraPulses.size());
    s->m_clockFallActive = true;
    s->m_clockFallScale = 1.25f;
    s->m_clockFallColor = 0xFFFFFF32;
    LogDraws();
    clock->RenderBehind(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> pulsed = SpritesOf(clock->m_pDialSurface);
    ASSERT_EQ(pulsed.size(), 3u);
    testsupport::ExpectSprites({pulsed[2]}, {{3, 2, at, {1.25f, 1.25f}, 1, 0xFFFFFF32, 40.0f, {}, false}});
    struct Case {
        const char* name;
        uint32_t tint;
        uint16_t shirt;
        uint16_t feet;
        uint32_t ownerFlags;
    };
    const Case hidden[] = {{"colour override", 0xFFFFFF80, 0, 0, 0},
                           {"device shirt", 0, 10048, 0, 0},
                           {"pirate ship", 0, 0, 10618, 0},
                           {"plain form", 0, 0, 0, 0x10000}};
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.name);
        Owner().m_clothes[kSlotShirt] = Owner().m_wornClothes[kSlotShirt] = c.shirt;
        Owner().m_clothes[kSlotFeet] = Owner().m_wornClothes[kSlotFeet] = c.feet;
        d.m_stateFlags2 = c.feet != 0 ? 0x1000 : 0;
        d.m_ownerStateFlags = c.ownerFlags;
        LogDraws();
        clock->RenderBehind(0.0f, 0.0f, c.tint);
        EXPECT_TRUE(SpritesOf(clock->m_pDialSurface).empty());
        EXPECT_TRUE(SpritesOf(clock->m_pSparkSurface).empty());
    }
}

// The watch cells (4..6, 3) run at 1000 ms in the front hand, 12 pixels along the arm from the
// shoulder; each draw counts in the record, an invisible hand item counting but drawing nothing.
// Only the hand layer is replaced.
TEST_F(SteampunkClockRenderObjectTest, WatchIsHeldInTheFrontHand)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kSteampunkClock, 0, 0, 0});
    Frame();
    SteampunkClockRenderObject* clock = Clock(d);
    ASSERT_NE(clock, nullptr);
    for (int32_t slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(clock->ReplacesDefaultLayer(slot), slot == 5) << slot;
    }
    d.m_frontArmAngle = 0.0f;
    clock->m_scale = {1.0f, 1.0f};
    for (int step = 0; step < 3; ++step) {
        m_host.Advance(1000);
        clock->Update();
        const int32_t count = d.m_gauntletElementsValue3;
        LogDraws();
        clock->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kSteampunkClock, d.m_skinColor, 0xFFFFFFFF, false, 0);
        EXPECT_EQ(d.m_gauntletElementsValue3, count + 1);
        const std::vector<ItemSpriteRow> rows = SpritesOf(clock->m_pSurface);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cellX, 4 + static_cast<int32_t>((ItemClock::Now() / 1000) % 3));
        EXPECT_EQ(rows[0].cellY, 3);
        EXPECT_EQ(rows[0].alignment, 5u);
        EXPECT_EQ(rows[0].pivot, (CL_Vec2<float>{0.0f, 1.0f}));
        // The arm hangs straight down at angle 0: 12 pixels below the shoulder (-7, -14).
        EXPECT_NEAR(rows[0].at.x, kAvatarPos.x - 7.0f, 0.01f);
        EXPECT_NEAR(rows[0].at.y, kAvatarPos.y - 14.0f - 12.0f, 0.01f);
        EXPECT_FLOAT_EQ(d.m_gauntletElementsValue1, kAvatarPos.x);
    }
    d.m_ownerStateFlags = 0x4;
    const int32_t count = d.m_gauntletElementsValue3;
    LogDraws();
    clock->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kSteampunkClock, d.m_skinColor, 0xFFFFFFFF, false, 0);
    EXPECT_EQ(d.m_gauntletElementsValue3, count + 1);
    EXPECT_TRUE(m_log.m_frames.empty());
}

}  // namespace
