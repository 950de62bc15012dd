// The sports bat's ball (steering, drawing, trail, death and respawn) and the troll's cells.
#include "itemrender/TrickOrTreatTrollRenderObject.h"
#include "itemrender/UltraSportsBatRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kSportsBat = 10250;
constexpr uint16_t kTroll = 11310;

class UltraSportsBatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    UltraSportsBatRenderObjectTest()
    {
        AddItem(kSportsBat, kSlotHand);
        AddItem(kTroll, kSlotFeet, 0, 3, "particles8.hxtex");
    }

    UltraSportsBatRenderObject* WearBat()
    {
        Wear({0, 0, 0, 0, 0, kSportsBat, 0, 0, 0});
        Frame();
        return RegistryObject<UltraSportsBatRenderObject>(kSportsBat);
    }
};

// One 16 ms step toward a target 30 pixels behind and above the avatar at (100, 160): far from the
// avatar (224 pixels or more) the ball chases at the catch-up speed (400), near it at 90 pixels a
// second, and inside 64 pixels of the target at 90 x distance / 64.
TEST_F(UltraSportsBatRenderObjectTest, BallSteersAfterTheAvatar)
{
    UltraSportsBatRenderObject* bat = WearBat();
    ASSERT_NE(bat, nullptr);
    AvatarRenderData& d = Record();
    UltraSportsBatRenderObject::State& r = *bat->GetBallState(&d);
    struct Case {
        const char* name;
        float ballX;
        float speed;
    };
    const Case cases[] = {{"far", 370.0f, 400.0f}, {"near", 170.0f, 90.0f}, {"arriving", 102.0f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.m_target = {70.0f, 130.0f};
        r.m_ballPos = {c.ballX, 130.0f};
        r.m_ballVelocity = {};
        r.m_lastUpdateTick = m_host.nowTick;
        bat->m_pAvatarRenderData = &d;
        bat->Update();
        EXPECT_NEAR(r.m_maxSpeed, c.speed == 45.0f ? 90.0f : c.speed, 1e-3f);
        EXPECT_NEAR(r.m_ballVelocity.x, -c.speed, 1e-3f);
        EXPECT_NEAR(r.m_ballPos.x, c.ballX - c.speed * 0.016f, 1e-3f);
        EXPECT_FLOAT_EQ(r.m_ballPos.y, 130.0f);
    }
    // A wearer not updated for 200 ms gets its ball back before it moves (42 pixels from the target).
    r.m_ballPos = {300.0f, 130.0f};
    r.m_lastUpdateTick = m_host.nowTick - 200;
    bat->Update();
    EXPECT_NEAR(r.m_ballPos.x, 100.0f - 90.0f * 0.016f * 30.0f / 64.0f, 1e-3f);
    // Death leaves it where the avatar died; the respawn brings it to the avatar.
    d.m_deathDrawPos = {40.0f, 50.0f};
    bat->OnKilled(&d, 0.0f, 0.0f);
    EXPECT_EQ(r.m_ballPos, (CL_Vec2<float>{40.0f, 50.0f}));
    bat->OnRespawned(&d);
    EXPECT_EQ(r.m_ballPos, d.m_pos);
}

// The ball is drawn at its own position plus the bob; an avatar copy or a preview without an owner
// draws it at its rest spot, 30 pixels behind and 30 up, without moving it.
TEST_F(UltraSportsBatRenderObjectTest, BallDrawnAtItsPositionOrItsRestSpot)
{
    UltraSportsBatRenderObject* bat = WearBat();
    ASSERT_NE(bat, nullptr);
    AvatarRenderData& d = Record();
    UltraSportsBatRenderObject::State& r = *bat->GetBallState(&d);
    bat->m_pAvatarRenderData = &d;
    r.m_ballPos = {150.0f, 100.0f};
    r.m_bob = 2.0f;
    LogDraws();
    bat->RenderFront(100.0f, 160.0f, 0);
    std::vector<ItemSpriteRow> sprites = SpritesOf(bat->m_pBallSurface);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].at, (CL_Vec2<float>{150.0f, 102.0f}));
    EXPECT_EQ(sprites[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_target, (CL_Vec2<float>{70.0f, 130.0f}));
    d.m_drawnAsPet = 1;
    d.m_facingLeft = 1;
    r.m_target = {};
    LogDraws();
    bat->RenderFront(100.0f, 160.0f, 0);
    sprites = SpritesOf(bat->m_pBallSurface);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].at, (CL_Vec2<float>{130.0f, 130.0f}));
    EXPECT_TRUE(sprites[0].mirror);
    EXPECT_EQ(r.m_target, (CL_Vec2<float>{}));
    const CL_Vec2<float> before = r.m_ballPos;
    bat->Update();
    EXPECT_EQ(r.m_ballPos, before);
    // While punching it spins a full turn every 200 ms of the system clock: half a turn where its sine
    // passes 0.
    d.m_drawnAsPet = 0;
    d.m_animState = kAnimPunch;
    m_host.systemTick = 200000;
    LogDraws();
    bat->RenderFront(100.0f, 160.0f, 0);
    sprites = SpritesOf(bat->m_pBallSurface);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].rotation, 180.0f, 1e-2f);
}

// The trail (528) rides the hand slot's emitter from the avatar to the ball, 4 pixels higher; a
// punch leaves the emitter as it was.
TEST_F(UltraSportsBatRenderObjectTest, TrailFollowsTheBall)
{
    UltraSportsBatRenderObject* bat = WearBat();
    ASSERT_NE(bat, nullptr);
    AvatarRenderData& d = Record();
    UltraSportsBatRenderObject::State& r = *bat->GetBallState(&d);
    r.m_ballPos = {70.0f, 130.0f};
    d.m_scale = {2.0f, 2.0f};
    bat->UpdateEffects(&d, false, false, false, false);
    ParticleEmitter& trail = SlotEmitter(kSlotHand);
    EXPECT_TRUE(trail.m_bActive);
    EXPECT_EQ(trail.m_vars.m_effectType, 528);
    EXPECT_EQ(trail.m_vars.m_pos, d.m_pos);
    EXPECT_EQ(trail.m_vars.m_offset, (CL_Vec2<float>{-30.0f, -34.0f}));
    EXPECT_EQ(trail.m_vars.m_scale, (CL_Vec2<float>{2.0f, 2.0f}));
    d.m_animState = kAnimPunch;
    r.m_ballPos = {0.0f, 0.0f};
    bat->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(trail.m_vars.m_offset, (CL_Vec2<float>{-30.0f, -34.0f}));
}

// The troll's column: walking alternates 2 and 3 every 200 ms, falling shows 3, punching alternates
// 4 and 5, standing and rising show 2; its two halves sit 16 pixels either side of the centre, in
// rows 2 t and 2 t + 1 of the item's texture row t.
TEST_F(UltraSportsBatRenderObjectTest, TrollCellsByMotion)
{
    AvatarRenderData& d = Wear({0, 0, 0, kTroll, 0, 0, 0, 0, 0});
    Frame();
    auto* troll = RegistryObject<TrickOrTreatTrollRenderObject>(kTroll);
    ASSERT_NE(troll, nullptr);
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        bool onGround;
        bool punching;
        uint32_t tick;
        int32_t column;
    };
    const Case cases[] = {
        {"walking", {40.0f, 0.0f}, true, false, 200000, 2},
        {"walking later", {40.0f, 0.0f}, true, false, 200200, 3},
        {"falling", {0.0f, 40.0f}, false, false, 200000, 3},
        {"punching", {}, true, true, 200000, 4},
        {"punching later", {}, true, true, 200200, 5},
        {"standing", {}, true, false, 200200, 2},
        {"rising", {0.0f, -40.0f}, false, false, 200200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_velocity = c.velocity;
        d.m_onGround = c.onGround ? 1 : 0;
        d.m_animState = c.punching ? kAnimPunch : 0;
        m_host.nowTick = c.tick;
        troll->m_pAvatarRenderData = &d;
        troll->Update();
        LogDraws();
        troll->RenderFeet(100.0f, 160.0f, kTroll, 2.0f, d.m_skinColor, 0xFFFFFFFF, false, false);
        const std::vector<ItemSpriteRow> halves = SpritesOf(troll->m_pSurface);
        ASSERT_EQ(halves.size(), 2u);
        const CL_Vec2<float> o = d.SumRenderObjectOffsets();
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(halves[i].cellX, c.column);
            EXPECT_EQ(halves[i].cellY, static_cast<int32_t>(i) + 6);
            EXPECT_FLOAT_EQ(halves[i].at.x, 100.0f - o.x + (i == 0 ? -16.0f : 16.0f));
            EXPECT_FLOAT_EQ(halves[i].at.y, 160.0f - o.y + 8.0f - 2.0f);
        }
    }
}

}  // namespace
