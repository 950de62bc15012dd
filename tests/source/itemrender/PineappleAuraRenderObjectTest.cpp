// The pineapple aura, chakrams and pizza paddle worn by the lab's avatar.
#include "itemrender/PineappleAuraRenderObject.h"
#include "itemrender/PineappleChakramRenderObject.h"
#include "itemrender/PineapplePizzaPaddleRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ClearLegacyParticles;
using testsupport::CountLegacyParticles;
using testsupport::ItemSpriteRow;

constexpr uint16_t kPineappleAura = 10892;
constexpr uint16_t kPineappleChakram = 10886;
constexpr uint16_t kPineapplePaddle = 10888;

class PineappleAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PineappleAuraRenderObjectTest()
    {
        AddItem(kPineappleAura, kSlotBack, 2, 2, "particles8.hxtex");
        AddItem(kPineappleChakram, kSlotHand, 3, 3, "particles8.hxtex");
        AddItem(kPineapplePaddle, kSlotHand, 3, 14, "particles8.hxtex");
    }

    const ParticleEmitter* AuraEmitter(int32_t type)
    {
        const std::vector<ParticleEmitter*> running = RunningEmitters(type);
        return running.size() == 1 ? running[0] : nullptr;
    }
};

// Both emitters run bound to the avatar, 22 and 8 pixels (times scale) up; on the bench seat (1604)
// they move to the seat's tile centre, 8 pixels above the arm pivot; disguise and detaching stop
// them and the next update starts them again.
TEST_F(PineappleAuraRenderObjectTest, AuraKeepsBothEmittersOnTheAvatarOrItsSeat)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kPineappleAura, 0, 0});
    Frame();
    auto* aura = RegistryObject<PineappleAuraRenderObject>(kPineappleAura);
    ASSERT_NE(aura, nullptr);
    d.m_scale = {1.0f, 1.5f};
    aura->UpdateEffects(&d, false, false, false, false);
    const ParticleEmitter* a = AuraEmitter(753);
    const ParticleEmitter* b = AuraEmitter(754);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_vars.m_offset, (CL_Vec2<float>{0.0f, -33.0f}));
    EXPECT_EQ(b->m_vars.m_offset, (CL_Vec2<float>{0.0f, -12.0f}));
    EXPECT_EQ(a->m_vars.m_pos, d.m_pos);
    d.m_isSeated = 1;
    d.m_anchorTileItem = 1604;
    d.m_handAnchor = d.m_pos + CL_Vec2<float>{6.0f, -10.0f};
    aura->UpdateEffects(&d, false, false, false, false);
    const float tileX = d.GetTileAtCenter()->GetCenterPos().x;
    EXPECT_FLOAT_EQ(a->m_vars.m_offset.x, tileX - d.m_handAnchor.x);
    EXPECT_FLOAT_EQ(a->m_vars.m_offset.y, -10.0f - 8.0f - 33.0f);
    d.m_anchorTileItem = 0;
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(b->m_vars.m_offset, (CL_Vec2<float>{6.0f, -10.0f - 12.0f}));
    d.m_isSeated = 0;
    d.m_isDisguised = 1;
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(RunningEmitters(753).empty());
    EXPECT_TRUE(RunningEmitters(754).empty());
    d.m_isDisguised = 0;
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(RunningEmitters(753).size(), 1u);
    aura->OnEquipped(&d);
    EXPECT_TRUE(RunningEmitters(753).empty());
    EXPECT_TRUE(RunningEmitters(754).empty());
}

// Just after equipping the first two rings lie behind the avatar (their phases read unsigned, orbit
// 0 at 2096 ms of its wave) and the third sits at sine 0, in neither pass; 400 ms later all three
// are in front, the third on its flat orbit 4 pixels above the avatar. A translucent pass draws none.
TEST_F(PineappleAuraRenderObjectTest, ChakramsOrbitBehindAndInFront)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPineappleChakram, 0, 0, 0});
    Frame();
    auto* chakram = RegistryObject<PineappleChakramRenderObject>(kPineappleChakram);
    ASSERT_NE(chakram, nullptr);
    SurfaceAnim* rings = chakram->m_chakramSurface;
    ASSERT_NE(rings, nullptr);
    chakram->OnEquipNewItem(&d);
    struct Pass {
        int32_t elapsed;
        bool behind;
        std::vector<ItemSpriteRow> sprites;
    };
    auto ring = [](int32_t cx, int32_t cy, float x, float y, float size) {
        return ItemSpriteRow{cx, cy, {x, y}, {size, size}, 1, 0xFFFFFFFF, 0.0f, {}, false};
    };
    const Pass passes[] = {
        {0, true, {ring(3, 11, 88.399f, 133.473f, 0.5301f), ring(7, 11, 78.338f, 138.946f, 0.3693f)}},
        {0, false, {}},
        {400, true, {}},
        {400,
         false,
         {ring(1, 11, 80.721f, 133.124f, 0.7964f), ring(5, 11, 78.131f, 138.897f, 0.679f),
          ring(2, 11, 79.639f, 156.0f, 0.8689f)}},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.elapsed);
        SCOPED_TRACE(pass.behind);
        chakram->GetState(&d)->elapsedMS = pass.elapsed;
        LogDraws();
        chakram->m_pAvatarRenderData = &d;
        if (pass.behind)
            chakram->RenderUnderAvatar(0.0f, 0.0f, 0);
        else
            chakram->RenderFront(0.0f, 0.0f, 0);
        testsupport::ExpectSprites(SpritesOf(rings), pass.sprites, 0.02f);
    }
    for (const uint32_t tint : {0xFFFFFFE0u, 0xFFFFFF80u}) {
        LogDraws();
        chakram->RenderFront(0.0f, 0.0f, tint);
        EXPECT_TRUE(SpritesOf(rings).empty()) << tint;
    }
    LogDraws();
    chakram->RenderFront(0.0f, 0.0f, 0xFFFFFFE1u);
    EXPECT_EQ(SpritesOf(rings).size(), 3u);
    ChangeClothes({0, 10048, 0, 0, 0, kPineappleChakram, 0, 0, 0});
    chakram->m_pAvatarRenderData = &d;
    LogDraws();
    chakram->RenderFront(0.0f, 0.0f, 0);
    EXPECT_TRUE(SpritesOf(rings).empty());
}

// The rings' clock counts each tick once however often the update runs in it, and starts again at
// 0 when the item is put on.
TEST_F(PineappleAuraRenderObjectTest, ChakramClockCountsOncePerTick)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPineappleChakram, 0, 0, 0});
    Frame();
    auto* chakram = RegistryObject<PineappleChakramRenderObject>(kPineappleChakram);
    ASSERT_NE(chakram, nullptr);
    chakram->OnEquipNewItem(&d);
    EXPECT_EQ(chakram->GetState(&d)->elapsedMS, 0);
    Frame(40);
    const int32_t afterOne = chakram->GetState(&d)->elapsedMS;
    EXPECT_EQ(afterOne, static_cast<int32_t>(ItemClock::DeltaMs()));
    EXPECT_GT(afterOne, 0);
    chakram->m_pAvatarRenderData = &d;
    chakram->Update();
    chakram->Update();
    EXPECT_EQ(chakram->GetState(&d)->elapsedMS, afterOne);
    Frame(40);
    EXPECT_EQ(chakram->GetState(&d)->elapsedMS, afterOne + static_cast<int32_t>(ItemClock::DeltaMs()));
}

// The paddle shows the pizza of the shot count, which wraps to the first after the fourth (and
// from a negative count); it steams on the slow timer from 500 ms of standing, but not with the
// fourth pizza nor while walking.
TEST_F(PineappleAuraRenderObjectTest, PizzaPaddleCyclesPizzasAndSteamsAfterStanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPineapplePaddle, 0, 0, 0});
    Walk(0.0f);
    Frame();
    auto* paddle = RegistryObject<PineapplePizzaPaddleRenderObject>(kPineapplePaddle);
    ASSERT_NE(paddle, nullptr);
    struct Case {
        int32_t shots;
        int32_t shown;
        int32_t column;
    };
    const Case cases[] = {{0, 0, 3}, {1, 1, 4}, {2, 2, 5}, {3, 3, 6}, {4, 0, 3}, {-1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        d.m_burstShotCount = c.shots;
        Frame();
        EXPECT_EQ(d.m_burstShotCount, c.shown);
        EXPECT_EQ(paddle->m_frame, c.shown);
        const std::vector<testsupport::ItemDrawRow> rows = DrawsOf(paddle->m_pSurface);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().cellX, c.column);
        EXPECT_EQ(rows.back().cellY, 14);
    }
    // Standing since the first frame: count the steam puffs (legacy 390) frame by frame.
    Walk(60.0f);
    Frame();
    EXPECT_EQ(d.m_pizzaPaddleTick, 0);
    Walk(0.0f);
    d.m_burstShotCount = 1;
    Frame();
    ASSERT_EQ(d.m_animState, kAnimStand);
    const uint32_t stoodAt = static_cast<uint32_t>(d.m_pizzaPaddleTick);
    EXPECT_EQ(stoodAt, ItemClock::Now());
    int steamed = 0;
    for (int frame = 0; frame < 20; ++frame) {
        ClearLegacyParticles(m_particles);
        Update(50);
        const bool due = d.m_effectTicks.tick300 && ItemClock::Now() - stoodAt >= 500;
        EXPECT_EQ(CountLegacyParticles(m_particles, 390), due ? 1 : 0) << frame;
        steamed += due ? 1 : 0;
        Draw();
    }
    EXPECT_GE(steamed, 2);
    // The threshold itself, with the slow timer fired: 499 ms of standing is not enough, 500 is.
    struct Steam {
        uint32_t stoodFor;
        bool tick300;
        int puffs;
    };
    const Steam edges[] = {{499, true, 0}, {500, true, 1}, {900, false, 0}};
    for (const Steam& e : edges) {
        SCOPED_TRACE(e.stoodFor);
        ClearLegacyParticles(m_particles);
        d.m_pizzaPaddleTick = static_cast<int32_t>(ItemClock::Now() - e.stoodFor);
        paddle->UpdateEffects(&d, e.tick300, false, false, false);
        EXPECT_EQ(CountLegacyParticles(m_particles, 390), e.puffs);
    }
    d.m_burstShotCount = 3;
    for (int frame = 0; frame < 10; ++frame) {
        ClearLegacyParticles(m_particles);
        Update(50);
        EXPECT_EQ(CountLegacyParticles(m_particles, 390), 0);
        Draw();
    }
}

}  // namespace
