// The shadow cubes and snow auras on the lab's avatar: the ring's cells and its two emitters; the
// snow emitters by motion and the flakes that fade in while the aura is left alone.
#include "itemrender/ShadowCubesAuraRenderObject.h"
#include "itemrender/SnowAuraRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr uint16_t kCubesAura = 11386;
constexpr uint16_t kSnowAuraItem = 10500;

using testsupport::ItemDrawRow;

class ShadowCubesAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ShadowCubesAuraRenderObjectTest()
    {
        ItemInfo& cubes = AddItem(kCubesAura, kSlotBack);
        cubes.extraFile = "game/particles_large4.hxtex";
        cubes.frameList = "0,0|1,0|2,0";
        cubes.renderFlags = 0x1;
        cubes.animInterval = 300;
        AddItem(kSnowAuraItem, kSlotBack);
    }

    AvatarRenderData& WearBack(uint16_t id) { return Wear({0, 0, 0, 0, 0, 0, id, 0, 0}); }
};

// The ring turns one cell per 300 ms, per 100 ms while punching, centred at the layer point and
// white in an ordinary pass; hidden, dying or in the device shirt it is not drawn, and on a seat
// other than 1604 it moves 4 pixels away from the facing.
TEST_F(ShadowCubesAuraRenderObjectTest, RingCells)
{
    AvatarRenderData& d = WearBack(kCubesAura);
    auto* cubes = RegistryObject<ShadowCubesAuraRenderObject>(kCubesAura);
    ASSERT_NE(cubes, nullptr);
    Frame();
    for (const auto& [state, column] : {std::pair<uint8_t, int32_t>{kAnimStand, 1}, {kAnimPunch, 2}}) {
        SCOPED_TRACE(int{state});
        d.m_animState = state;
        m_host.nowTick = 300200;
        cubes->Update();
        LogDraws();
        cubes->RenderBehind(50.0f, 80.0f, 0);
        const std::vector<ItemDrawRow> ring = DrawsOf(cubes->m_pSurface);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring[0], (ItemDrawRow{column, 0, {50.0f, 80.0f}, 0xFFFFFFFF, false}));
    }
    d.m_animState = kAnimStand;
    struct Hide {
        uint32_t flags;
        uint8_t state;
        uint16_t shirt;
    };
    for (const Hide& h : {Hide{0x10000, kAnimStand, 0}, Hide{0, kAnimDying, 0}, Hide{0, kAnimStand, 10048}}) {
        d.m_ownerStateFlags = h.flags;
        d.m_animState = h.state;
        d.m_clothes[kSlotShirt] = h.shirt;
        LogDraws();
        cubes->RenderBehind(50.0f, 80.0f, 0);
        EXPECT_TRUE(DrawsOf(cubes->m_pSurface).empty());
    }
    d.m_ownerStateFlags = 0;
    d.m_animState = kAnimStand;
    d.m_clothes[kSlotShirt] = 0;
    d.m_isSeated = 1;
    Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
    ASSERT_NE(seat, nullptr);
    std::vector<float> xs;
    for (const uint16_t item : {uint16_t{0}, uint16_t{1604}}) {
        seat->SetForegroundRaw(item);
        LogDraws();
        cubes->RenderBehind(50.0f, 80.0f, 0);
        const std::vector<ItemDrawRow> ring = DrawsOf(cubes->m_pSurface);
        ASSERT_EQ(ring.size(), 1u);
        xs.push_back(ring[0].at.x);
    }
    EXPECT_NEAR(xs[0], xs[1] - 4.0f, 0.01f);
}

// The burst (1020) starts at the first frame of a punch and is not restarted while the punch
// lasts; the punch emitter (1021) runs while punching, 4 above the avatar, the burst 24 above.
TEST_F(ShadowCubesAuraRenderObjectTest, BurstOncePerPunch)
{
    AvatarRenderData& d = WearBack(kCubesAura);
    Frame();
    auto* cubes = RegistryObject<ShadowCubesAuraRenderObject>(kCubesAura);
    EXPECT_EQ(cubes->GetState(&d)->m_burstEmitter.m_slot, -1);
    HoldPunch(true);
    float elapsed = -1.0f;
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        Update();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        const std::vector<ParticleEmitter*> burst = RunningEmitters(1020);
        ASSERT_EQ(burst.size(), 1u);
        EXPECT_GT(burst[0]->m_vars.m_elapsed, elapsed);
        elapsed = burst[0]->m_vars.m_elapsed;
        EXPECT_EQ(burst[0]->m_vars.m_offset, (CL_Vec2<float>{0.0f, -24.0f}));
        const std::vector<ParticleEmitter*> punch = RunningEmitters(1021);
        ASSERT_EQ(punch.size(), 1u);
        EXPECT_EQ(punch[0]->m_vars.m_offset, (CL_Vec2<float>{0.0f, -4.0f}));
        Draw();
        m_particles.Update();
    }
    HoldPunch(false);
    while (d.m_animState == kAnimPunch)
        Frame();
    EXPECT_TRUE(RunningEmitters(1021).empty());
    HoldPunch(true);
    Update();
    const std::vector<ParticleEmitter*> again = RunningEmitters(1020);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_LT(again[0]->m_vars.m_elapsed, elapsed);
}

// At rest the snow (604, 605) starts 48 above the avatar every 250 to 400 ms; walking right it is
// 20 ahead with value -1, and a trail (583) at the feet every 250 to 650 ms; in the air none.
TEST_F(ShadowCubesAuraRenderObjectTest, SnowByMotion)
{
    AvatarRenderData& d = WearBack(kSnowAuraItem);
    auto* snow = RegistryObject<SnowAuraRenderObject>(kSnowAuraItem);
    ASSERT_NE(snow, nullptr);
    struct Case {
        float vx;
        float vy;
        CL_Vec2<float> at;
        float value;
        bool trail;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {100.0f, 112.0f}, 0.0f, false},
        {30.0f, 0.0f, {120.0f, 112.0f}, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        for (int frame = 0; frame < 120; ++frame) {
            SnowAuraRenderObject::State before = *snow->GetState(&d);
            Walk(c.vx);
            Update();
            const SnowAuraRenderObject::State& after = *snow->GetState(&d);
            const uint32_t now = m_host.nowTick;
            for (const auto& [type, was, is] : {std::tuple{604, before.m_snowTickA, after.m_snowTickA},
                                                std::tuple{605, before.m_snowTickB, after.m_snowTickB}}) {
                const std::vector<ParticleEmitter*> started = RunningEmitters(type);
                if (was < now) {
                    ASSERT_FALSE(started.empty());
                    EXPECT_EQ(started.back()->m_vars.m_pos, c.at);
                    EXPECT_EQ(started.back()->m_vars.m_value, c.value);
                    EXPECT_GE(is, now + (c.trail ? 200u : 250u));
                    EXPECT_LE(is, now + (c.trail ? 350u : 400u));
                } else {
                    EXPECT_EQ(is, was);
                }
            }
            if (c.trail && before.m_trailTick < now) {
                EXPECT_GE(after.m_trailTick, now + 250u);
                EXPECT_LE(after.m_trailTick, now + 650u);
            }
            Draw();
            m_particles.Update();
        }
    }
    EXPECT_NE(snow->GetState(&d)->m_trailTick, 0u);
    Fly(-50.0f);
    const SnowAuraRenderObject::State before = *snow->GetState(&d);
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_EQ(snow->GetState(&d)->m_snowTickA, before.m_snowTickA);
    EXPECT_EQ(snow->GetState(&d)->m_trailTick, before.m_trailTick);
}

// Left alone, the front flakes fade in over a second each from 3, 5 and 7 s, the large flake behind
// from 5 s; being hidden for one frame starts it all again. Only the plain pass draws them.
TEST_F(ShadowCubesAuraRenderObjectTest, FlakesFadeIn)
{
    AvatarRenderData& d = WearBack(kSnowAuraItem);
    auto* snow = RegistryObject<SnowAuraRenderObject>(kSnowAuraItem);
    Frame();
    d.m_ownerStateFlags = 0x10000;
    m_host.nowTick = 400000;
    snow->RenderBehind(50.0f, 80.0f, 0);
    d.m_ownerStateFlags = 0;
    struct Case {
        uint32_t since;
        std::vector<uint32_t> front;
        std::vector<uint32_t> behind;
    };
    const Case cases[] = {
        {3000, {}, {}},
        {3500, {0xFFFFFF7F}, {}},
        {5500, {0xFFFFFFFF, 0xFFFFFF7F}, {0xFFFFFF7F}},
        {7500, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF7F}, {0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        m_host.nowTick = 400000 + c.since;
        LogDraws();
        snow->RenderFront(50.0f, 80.0f, 0);
        snow->RenderFront(50.0f, 80.0f, 0x00000060);
        std::vector<uint32_t> front;
        for (const ItemDrawRow& row : DrawsOf(snow->m_pFlakeSurface))
            front.push_back(row.color);
        EXPECT_EQ(front, c.front);
        LogDraws();
        snow->RenderBehind(50.0f, 80.0f, 0);
        std::vector<uint32_t> behind;
        for (const ItemDrawRow& row : DrawsOf(snow->m_pFlakeSurface))
            behind.push_back(row.color);
        EXPECT_EQ(behind, c.behind);
    }
    d.m_clothes[kSlotShirt] = 10048;
    snow->RenderBehind(50.0f, 80.0f, 0);
    d.m_clothes[kSlotShirt] = 0;
    LogDraws();
    snow->RenderFront(50.0f, 80.0f, 0);
    EXPECT_TRUE(DrawsOf(snow->m_pFlakeSurface).empty());
}

}  // namespace
