// The ridden mounts worn by the lab's avatar: the bull's two cells by motion and its rider's lift,
// the dragon's per-avatar walk cycle, head and breath, and the world lock's legs and trail.
#include "itemrender/RidingBullRenderObject.h"
#include "itemrender/RidingDragonRenderObject.h"
#include "itemrender/RidingWorldLockRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kRidingBull = 6966;
constexpr uint16_t kRidingDragon = 6298;
constexpr uint16_t kRidingLock = 8900;
constexpr uint16_t kRidingOtherLock = 8904;
constexpr CL_Vec2<float> kMountAt{200.0f, 300.0f};

class RidingBullRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RidingBullRenderObjectTest()
    {
        AddItem(kRidingBull, kSlotFeet, 5, 0, "particles8.hxtex");
        AddItem(kRidingDragon, kSlotFeet, 4, 1, "particles9.hxtex");
        AddItem(kRidingLock, kSlotFeet, 2, 3, "particles8.hxtex");
        AddItem(kRidingOtherLock, kSlotFeet, 2, 3, "particles8.hxtex");
    }
    AvatarRenderData& WearFeet(uint16_t feet)
    {
        AvatarRenderData& d = Wear({0, 0, 0, feet, 0, 0, 0, 0, 0});
        Frame();
        return d;
    }
    // The object of `id` serving the lab's avatar in a pass of scale `rs` (object scale s), its
    // draws logged afresh.
    template <typename T>
    T& Serve(uint16_t id, CL_Vec2<float> rs = {1.0f, 1.0f}, CL_Vec2<float> s = {1.0f, 1.0f})
    {
        T* object = RegistryObject<T>(id);
        EXPECT_NE(object, nullptr);
        object->m_pAvatarRenderData = &Record();
        object->m_pAvatarRenderer = m_renderer;
        object->m_scale = s;
        m_renderer->m_scale = rs;
        LogDraws();
        return *object;
    }
};

// The bull shows the cells of its motion, the lower half one row down, the halves 16 pass pixels
// either side of the feet (swapped when mirrored), lifted by the rider's offset and the legs.
TEST_F(RidingBullRenderObjectTest, BullDrawsTheCellsOfItsMotionAroundTheFeet)
{
    AvatarRenderData& d = WearFeet(kRidingBull);
    struct Case {
        const char* name;
        uint8_t animState;
        bool facingLeft;
        ItemCell cell;
    };
    const uint32_t now = ItemClock::SystemTick();
    const bool second = (now / 200) % 2 == 1;
    for (const Case& c : {Case{"standing", 0, false, {5, 0}}, Case{"in the air", 2, true, {6, 0}},
                          Case{"moving", 1, false, second ? ItemCell{6, 0} : ItemCell{5, 0}},
                          Case{"punching", 4, false, second ? ItemCell{5, 0} : ItemCell{7, 0}},
                          Case{"unlisted state stands", 7, false, {5, 0}}}) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.animState;
        d.m_facingLeft = c.facingLeft;
        auto& bull = Serve<RidingBullRenderObject>(kRidingBull, {2.0f, 3.0f}, {1.5f, 1.5f});
        bull.RenderFeet(kMountAt.x, kMountAt.y, kRidingBull, 5.0f, 0, 0xFFFFFFFF, c.facingLeft, false);
        // ty = y - lift - rs.y * offset.y = 300 - 5 + 3 * 4.
        const float h = c.facingLeft ? 32.0f : -32.0f;
        testsupport::ExpectSprites(
            SpritesOf(ItemSheet(kRidingBull)),
            {{c.cell.x, c.cell.y, {232.0f - 32.0f + h, 307.0f}, {1.5f, 1.5f}, 2, 0xFFFFFFFF, 0, {}, c.facingLeft},
             {c.cell.x, c.cell.y + 1, {200.0f - h, 307.0f}, {1.5f, 1.5f}, 2, 0xFFFFFFFF, 0, {}, c.facingLeft}});
    }
}

// The rider sits 4 pixels up unless it is seated, hidden by the feet item or in plain form; with no
// avatar the lift stays.
TEST_F(RidingBullRenderObjectTest, BullLiftsItsRider)
{
    AvatarRenderData& d = WearFeet(kRidingBull);
    auto* bull = RegistryObject<RidingBullRenderObject>(kRidingBull);
    ASSERT_NE(bull, nullptr);
    EXPECT_EQ(bull->GetOffset(nullptr), (CL_Vec2<float>{0.0f, -4.0f}));
    EXPECT_EQ(bull->GetOffset(&d), (CL_Vec2<float>{0.0f, -4.0f}));
    d.m_isSeated = 1;
    EXPECT_EQ(bull->GetOffset(&d), (CL_Vec2<float>{}));
    d.m_isSeated = 0;
    d.m_ownerStateFlags |= 0x10000;
    EXPECT_EQ(bull->GetOffset(&d), (CL_Vec2<float>{}));
}

// Each avatar's dragon keeps the period it picked (within 10 % of 200 ms); the body steps every 7
// periods while the dragon has no horizontal speed (even while it falls) and every 3 while it
// walks; the head turns every period. Its layers sit 4 pass pixels low.
TEST_F(RidingBullRenderObjectTest, DragonWalksAndTurnsItsHeadOnItsOwnPeriod)
{
    AvatarRenderData& d = WearFeet(kRidingDragon);
    ASSERT_GE(d.m_dragonFramePeriod, 180);
    ASSERT_LE(d.m_dragonFramePeriod, 220);
    d.m_dragonFramePeriod = 100;
    d.m_dragonBreath = -1.0f;
    struct Case {
        const char* name;
        CL_Vec2<float> velocity;
        uint32_t steps;
    };
    for (const Case& c : {Case{"standing", {0.0f, 0.0f}, 7}, Case{"falling", {0.0f, 50.0f}, 7},
                          Case{"walking", {40.0f, 0.0f}, 3}}) {
        SCOPED_TRACE(c.name);
        d.m_velocity = c.velocity;
        auto& dragon = Serve<RidingDragonRenderObject>(kRidingDragon, {1.0f, 2.0f});
        dragon.Update();
        const uint32_t now = ItemClock::SystemTick();
        const int32_t body = static_cast<int32_t>((now / (c.steps * 100)) % 2);
        const ItemCell heads[] = {{2, 0}, {3, 0}, {2, 1}, {3, 0}};
        const ItemCell head = heads[(now / 100) % 4];
        dragon.RenderFeet(kMountAt.x, kMountAt.y, kRidingDragon, 0.0f, 0, 0xFFFFFFFF, false, false);
        dragon.RenderFeetExtra(kMountAt.x, kMountAt.y, kRidingDragon, 0.0f, 0, 0xFFFFFFFF, false);
        testsupport::ExpectSprites(SpritesOf(ItemSheet(kRidingDragon)),
                                   {{4 + body, 2, {184.0f, 308.0f}, {1, 1}, 2, 0xFFFFFFFF, 0, {}, false},
                                    {4 + body, 3, {216.0f, 308.0f}, {1, 1}, 2, 0xFFFFFFFF, 0, {}, false},
                                    {4 + head.x, 2 + head.y, {200.0f, 308.0f}, {1, 1}, 2, 0xFFFFFFFF, 0, {}, false}});
        Update(150);
    }
}

// The breath phase rises by 0.01 an update; at 1.0 or more a pause of 300 to 600 updates starts
// first. While it is above 0 the flame grows with it and fades from alpha 204, additive, from the
// mouth 20 pixels ahead (aligned by the facing).
TEST_F(RidingBullRenderObjectTest, DragonBreathesAfterRandomPauses)
{
    AvatarRenderData& d = WearFeet(kRidingDragon);
    auto& dragon = Serve<RidingDragonRenderObject>(kRidingDragon);
    d.m_dragonBreath = 1.0f;
    dragon.Update();
    EXPECT_GE(d.m_dragonBreath, -6.0f + 0.01f - 1e-4f);
    EXPECT_LE(d.m_dragonBreath, -3.0f + 0.01f + 1e-4f);
    d.m_dragonBreath = 0.24f;
    dragon.Update();
    EXPECT_NEAR(d.m_dragonBreath, 0.25f, 1e-5f);

    SurfaceAnim* breath = LoadItemSheet("game/particles2.hxtex");
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        auto& served = Serve<RidingDragonRenderObject>(kRidingDragon, {1.0f, 1.0f}, {2.0f, 2.0f});
        served.m_bobOffset = 4.0f;
        served.RenderFeetExtra(kMountAt.x, kMountAt.y, kRidingDragon, 0.0f, 0, 0x336699FF, left);
        // Alpha int(255 * 0.8 * 0.75) = 153; the 32-pixel cell at half of 0.25 * 2.
        testsupport::ExpectSprites(SpritesOf(breath), {{3, 0, {left ? 180.0f : 220.0f, 294.0f}, {0.25f, 0.25f},
                                                        left ? 0u : 3u, 0x33669999, 0, {}, left}});
    }
    d.m_dragonBreath = -0.5f;
    Serve<RidingDragonRenderObject>(kRidingDragon)
        .RenderFeetExtra(kMountAt.x, kMountAt.y, kRidingDragon, 0.0f, 0, 0xFFFFFFFF, false);
    EXPECT_TRUE(SpritesOf(breath).empty());
}

// The lock draws its back half, the rider's seated legs in skin colour and its front half over them;
// an avatar made invisible by the server shows no legs.
TEST_F(RidingBullRenderObjectTest, WorldLockCoversTheRidersLegs)
{
    WearFeet(kRidingLock);
    m_renderer->m_skinColor = 0xB4C8F0FF;
    Serve<RidingWorldLockRenderObject>(kRidingLock, {1.0f, 1.0f}, {1.0f, 2.0f})
        .RenderFeet(kMountAt.x, kMountAt.y, kRidingLock, 3.0f, 0, 0xFFFFFFFF, true, false);
    // y + lift - 6 + 20 s.y = 300 + 3 - 6 + 40.
    const std::vector<ItemSpriteRow> lock = SpritesOf(ItemSheet(kRidingLock));
    testsupport::ExpectSprites(lock, {{2, 6, {200.0f, 337.0f}, {1, 2}, 2, 0xFFFFFFFF, 0, {}, true},
                                      {3, 6, {200.0f, 337.0f}, {1, 2}, 2, 0xFFFFFFFF, 0, {}, true}});
    testsupport::ExpectSprites(SpritesOf(m_renderer->m_pPlayerSit),
                               {{1, 0, {200.0f, 318.0f}, {1, 2}, 2, 0xB4C8F0FF, 0, {}, true}});

    Owner().m_bInvisible = true;
    Serve<RidingWorldLockRenderObject>(kRidingLock)
        .RenderFeet(kMountAt.x, kMountAt.y, kRidingLock, 0.0f, 0, 0xFFFFFFFF, false, false);
    EXPECT_EQ(SpritesOf(ItemSheet(kRidingLock)).size(), 2u);
    EXPECT_TRUE(SpritesOf(m_renderer->m_pPlayerSit).empty());
}

// Moving runs the lock's trail on the feet emitter, pointing back by the facing; standing stops
// it, but a standing lock leaves another item's effect on that emitter running; unequipping stops
// whatever runs there.
TEST_F(RidingBullRenderObjectTest, WorldLockTrailRunsWhileItMoves)
{
    AvatarRenderData& d = WearFeet(kRidingLock);
    ParticleEmitter& feet = SlotEmitter(kSlotFeet);
    auto* lock = RegistryObject<RidingWorldLockRenderObject>(kRidingLock);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->TrailEffect(), 263);
    EXPECT_EQ(RegistryObject<RidingWorldLockRenderObject>(kRidingOtherLock)->TrailEffect(), 264);

    d.m_facingLeft = 1;
    d.m_velocity = {-30.0f, 0.0f};
    lock->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(feet, 263));
    EXPECT_FLOAT_EQ(feet.m_vars.m_value, 180.0f);
    d.m_velocity = {};
    lock->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(feet.m_bActive);

    feet.Setup(40, d.m_pos, 0.0f, false);
    lock->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(feet, 40));
    d.m_velocity = {30.0f, 0.0f};
    lock->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(feet, 40));
    lock->OnUnequip(&d);
    EXPECT_FALSE(feet.m_bActive);
}

}  // namespace
