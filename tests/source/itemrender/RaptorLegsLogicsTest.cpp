// The raptor legs' per-avatar logics on the lab's avatar (set up as the legs object sets them up):
// the idle flicker, the legs drawn on the pants layer, the body lift and the death beam and burst.
#include "itemrender/RaptorLegsLogics.h"
#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRaptorLegs = 6294;

class RaptorLegsLogicsTest : public testsupport::ItemRenderLab {
protected:
    RaptorLegsLogicsTest()
    {
        AddItem(kRaptorLegs, kSlotPants, 2, 3, "particles9.hxtex");
        AddItem(3230, kSlotFeet);
    }
    RaptorLegsLogics* WearLegs()
    {
        AvatarRenderData& d = Wear({0, 0, kRaptorLegs, 0, 0, 0, 0, 0, 0});
        Frame();
        auto* logics = dynamic_cast<RaptorLegsLogics*>(d.FindLogics(kRaptorLegs));
        EXPECT_NE(logics, nullptr);
        legs = GetAvatarRenderObjectRegistry()->Get(kRaptorLegs);
        if (logics && legs)
            logics->Setup({.bodySurface = LoadItemSheet("game/particles5.hxtex"),
                           .legsSurface = LoadItemSheet("game/particles6.hxtex"),
                           .scale = &legs->m_scale,
                           .cellX = 2,
                           .cellY = 3,
                           .bodyOffsetX = 0.0f,
                           .bodyOffsetY = -3.0f,
                           .renderObject = legs});
        return logics;
    }
    // The column the body cell shows after drawing the legs `ms` later.
    int32_t ColumnAfter(RaptorLegsLogics& logics, uint32_t ms)
    {
        m_host.Advance(ms);
        LogDraws();
        logics.RenderLegs(50.0f, 60.0f, 0xFFFFFFFF, false, 0);
        const std::vector<ItemDrawRow> body = DrawsOf("game/particles5.hxtex");
        return body.empty() ? -1 : body[0].cellX - 2;
    }
    AvatarRenderObject* legs = nullptr;
};

// Standing still nothing changes for 5 s, then the column flips every 300 ms; any other animation
// state puts it back to 0 at once, and the 5 s wait starts again when that state ends.
TEST_F(RaptorLegsLogicsTest, IdleFlickerAfterFiveSeconds)
{
    RaptorLegsLogics* logics = WearLegs();
    ASSERT_NE(logics, nullptr);
    AvatarRenderData& d = Record();
    legs->m_scale = {1.0f, 1.0f};
    d.m_animState = 1;
    EXPECT_EQ(ColumnAfter(*logics, 10), 0);
    d.m_animState = 0;
    ColumnAfter(*logics, 10);
    int32_t flips = 0;
    int32_t last = 0;
    for (uint32_t t = 100; t <= 4900; t += 100) {
        EXPECT_EQ(ColumnAfter(*logics, 100), 0) << t;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t column = ColumnAfter(*logics, 300);
        flips += column != last ? 1 : 0;
        last = column;
    }
    EXPECT_GE(flips, 1);
    d.m_animState = 4;
    EXPECT_EQ(ColumnAfter(*logics, 300), 0);
    d.m_animState = 0;
    for (uint32_t t = 0; t < 5000; t += 250)
        EXPECT_EQ(ColumnAfter(*logics, 250), 0) << t;
}

// The legs (4, 4) and (4, 5) stand on the ground below the lifted body, each lowered by its leg;
// the lift is (0, -3) normally and none while seated, in the plain form or on feet 3230.
TEST_F(RaptorLegsLogicsTest, LegsAndBodyLift)
{
    RaptorLegsLogics* logics = WearLegs();
    ASSERT_NE(logics, nullptr);
    AvatarRenderData& d = Record();
    legs->m_scale = {1.0f, 1.0f};
    d.m_backLegOffset = 2.0f;
    d.m_frontLegOffset = 1.0f;
    LogDraws();
    logics->RenderLegs(50.0f, 60.0f, 0xFFFFFFFF, true, 0);
    EXPECT_EQ(DrawsOf("game/particles5.hxtex"), (std::vector<ItemDrawRow>{{2, 3, {50.0f, 60.0f}, 0xFFFFFFFF, true}}));
    const float base = 60.0f + 3.0f * d.m_scale.y;
    EXPECT_EQ(DrawsOf("game/particles6.hxtex"),
              (std::vector<ItemDrawRow>{{4, 4, {50.0f, base + 2.0f}, 0xFFFFFFFF, true},
                                        {4, 5, {50.0f, base + 1.0f}, 0xFFFFFFFF, true}}));

    EXPECT_EQ(logics->GetBodyOffset(&d), (CL_Vec2<float>{0.0f, -3.0f}));
    EXPECT_EQ(logics->GetBodyOffset(nullptr), (CL_Vec2<float>{0.0f, -3.0f}));
    d.m_isSeated = 1;
    EXPECT_EQ(logics->GetBodyOffset(&d), (CL_Vec2<float>{}));
    d.m_isSeated = 0;
    d.m_ownerStateFlags = 0x10000;
    EXPECT_EQ(logics->GetBodyOffset(&d), (CL_Vec2<float>{}));
    d.m_ownerStateFlags = 0;
    EXPECT_TRUE(logics->ReplacesDefaultLayer(kSlotPants));
    EXPECT_TRUE(logics->ReplacesDefaultLayer(kSlotFeet));
    // Feet 3230 carry the avatar: no lift, and the built-in feet layer draws.
    ChangeClothes({0, 0, kRaptorLegs, 3230, 0, 0, 0, 0, 0});
    ASSERT_EQ(d.FindLogics(kRaptorLegs), logics);
    EXPECT_EQ(logics->GetBodyOffset(&d), (CL_Vec2<float>{}));
    EXPECT_EQ(logics->ReplacesDefaultLayer(kSlotFeet), !d.IsRidingFeetItem());
    EXPECT_TRUE(logics->ReplacesDefaultLayer(kSlotPants));
}

// A death shows the beam (69) from above at once and, 350 ms after the death frames stopped, one
// burst; a second death without a respawn shows neither again; after a respawn both come back.
TEST_F(RaptorLegsLogicsTest, DeathBeamAndBurstOncePerLife)
{
    RaptorLegsLogics* logics = WearLegs();
    ASSERT_NE(logics, nullptr);
    AvatarRenderData& d = Record();
    auto die = [&] {
        d.m_animState = 6;
        logics->RecordDeathPosition();
        logics->UpdateEffects();
    };
    die();
    ASSERT_EQ(RunningEmitters(69).size(), 1u);
    ParticleEmitter* beam = RunningEmitters(69)[0];
    EXPECT_EQ(beam->m_vars.m_targetPos, d.m_pos + d.m_renderOffset);
    EXPECT_FLOAT_EQ(beam->m_vars.m_value, -45.0f);
    EXPECT_NEAR(beam->m_vars.m_pos.y, d.m_pos.y + d.m_renderOffset.y - 200.0f * std::sin(3.14159265f / 4.0f), 1e-3f);
    EXPECT_FALSE(logics->m_burstShown);
    m_host.Advance(300);
    logics->UpdateEffects();
    EXPECT_FALSE(logics->m_burstShown);
    m_host.Advance(100);
    logics->UpdateEffects();
    EXPECT_TRUE(logics->m_burstShown);

    StopEmitter(*beam);
    die();
    EXPECT_TRUE(RunningEmitters(69).empty()) << "no second beam in one life";
    logics->Reset();
    die();
    EXPECT_EQ(RunningEmitters(69).size(), 1u);
}

// The flicker waits more than 5000 ms: with the clock set so that the flicker's 300 ms phase is 1 from
// 5000 ms on, the column is still 0 at 4999 and 5000 ms and 1 at 5001.
TEST_F(RaptorLegsLogicsTest, IdleFlickerStartsAMillisecondPastFiveSeconds)
{
    RaptorLegsLogics* logics = WearLegs();
    ASSERT_NE(logics, nullptr);
    AvatarRenderData& d = Record();
    legs->m_scale = {1.0f, 1.0f};
    d.m_animState = 1;
    ColumnAfter(*logics, 10);
    const uint32_t align = (300 + 600 - (ItemClock::Now() + 5000) % 600) % 600;
    d.m_animState = 0;
    EXPECT_EQ(ColumnAfter(*logics, align), 0);
    EXPECT_EQ(ColumnAfter(*logics, 4999), 0);
    EXPECT_EQ(ColumnAfter(*logics, 1), 0);
    EXPECT_EQ(ColumnAfter(*logics, 1), 1);
}

}  // namespace
