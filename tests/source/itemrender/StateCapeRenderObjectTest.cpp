// The state cape, the T-basket and the swamp monster worn by the lab's avatar: the cape's swing
// over its cells and its trail by motion; the basket's front part and its flash after a punch; the
// swamp monster's trail while walking with its hat.
#include "itemrender/StateCapeRenderObject.h"
#include "itemrender/SwampMonsterRenderObject.h"
#include "itemrender/TBasketRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kStateCape = 7214;
constexpr uint16_t kTBasket = 8908;
constexpr uint16_t kSwampMonster = 10690;
constexpr uint16_t kSwampMonsterHatItem = 10692;

class StateCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    StateCapeRenderObjectTest()
    {
        ItemInfo& cape = AddItem(kStateCape, kSlotBack, 0, 0, "particles8.hxtex");
        cape.frameList = "0,0|1,0|2,0|3,0";
        cape.animInterval = 100;
        ItemInfo& basket = AddItem(kTBasket, kSlotBack, 0, 0, "particles8.hxtex");
        basket.frameList = "0,1";
        basket.secondaryFrameList = "2,1";
        basket.flags = 0x2000;
        AddItem(kSwampMonster, kSlotShirt);
        AddItem(kSwampMonsterHatItem, kSlotHat);
    }
    template <typename T>
    T* WearItem(const std::array<uint16_t, 9>& clothes, uint16_t item)
    {
        AvatarRenderData& d = Wear(clothes);
        Frame();
        T* object = RegistryObject<T>(item);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &d;
            object->m_pAvatarRenderer = m_renderer;
            object->m_scale = {1.0f, 1.0f};
        }
        return object;
    }
};

// The cape swings over its four cells once per 4 x 100 - 1 ms at the avatar's phase; in the air
// over its first two only; a one-cell cape stays on its cell.
TEST_F(StateCapeRenderObjectTest, CapeSwingsOverItsCells)
{
    struct Case {
        const char* name;
        uint8_t state;
        int32_t phaseSeed;
        uint32_t ms;
        uint32_t swing;
        int32_t frame;
    };
    const Case cases[] = {
        {"middle", kAnimStand, 0, 0, 399, 2},          {"rising swing", kAnimStand, 0, 50, 399, 3},
        {"top", kAnimStand, 0, 100, 399, 3},           {"half way back", kAnimStand, 0, 200, 399, 1},
        {"bottom", kAnimStand, 0, 300, 399, 0},        {"the avatar's phase", kAnimStand, 100, 0, 399, 3},
        {"in the air, middle", kAnimAir, 0, 0, 199, 1}, {"in the air, bottom", kAnimAir, 0, 150, 199, 0},
        {"in the air, top", kAnimAir, 0, 50, 199, 1},
    };
    auto* cape = WearItem<StateCapeRenderObject>({0, 0, 0, 0, 0, 0, kStateCape, 0, 0}, kStateCape);
    ASSERT_NE(cape, nullptr);
    AvatarRenderData& d = Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_animState = c.state;
        d.m_animPhaseSeed = c.phaseSeed;
        m_host.gameTick = c.swing * 1000u + c.ms;
        cape->Update();
        EXPECT_EQ(cape->m_frame, c.frame);
    }
    m_items.Item(kStateCape).frameList = "3,0";
    auto* single = WearItem<StateCapeRenderObject>({0, 0, 0, 0, 0, 0, kStateCape, 0, 0}, kStateCape);
    ASSERT_NE(single, nullptr);
    Record().m_animState = kAnimStand;
    for (const uint32_t ms : {0u, 25u, 50u, 75u}) {
        m_host.gameTick = 99000u + ms;
        single->Update();
        EXPECT_EQ(single->m_frame, 0);
    }
}

// Standing on the ground never starts trail 124 and stops a running one; jumping straight up or
// walking starts it at the avatar.
TEST_F(StateCapeRenderObjectTest, CapeTrailWhileMovingOrInTheAir)
{
    auto* cape = WearItem<StateCapeRenderObject>({0, 0, 0, 0, 0, 0, kStateCape, 0, 0}, kStateCape);
    ASSERT_NE(cape, nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& trail = SlotEmitter(kSlotBack);
    struct Case {
        const char* name;
        bool onGround;
        float vx;
        bool runs;
    };
    const Case cases[] = {
        {"standing", true, 0.0f, false}, {"jumping straight up", false, 0.0f, true},
        {"landed", true, 0.0f, false},   {"walking", true, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_onGround = c.onGround;
        d.m_velocity = {c.vx, 0.0f};
        cape->UpdateEffects(&d, false, false, false, false);
        EXPECT_EQ(trail.m_bActive && trail.m_vars.m_effectType == 124, c.runs);
        if (c.runs) {
            EXPECT_EQ(trail.m_vars.m_targetPos, d.m_pos + d.m_renderOffset);
        }
    }
}

// The basket's front part is the cell right of its own; its second layer flashes after a punch,
// brightest 250 ms in, invisible from 500 ms and gone after 1 s.
TEST_F(StateCapeRenderObjectTest, BasketFrontPartAndPunchFlash)
{
    auto* basket = WearItem<TBasketRenderObject>({0, 0, 0, 0, 0, 0, kTBasket, 0, 0}, kTBasket);
    ASSERT_NE(basket, nullptr);
    AvatarRenderData& d = Record();
    SurfaceAnim* sheet = ItemSheet(kTBasket);
    LogDraws();
    basket->RenderBackFront(100.0f, 150.0f, kTBasket, 0xFFFFFFFF, false);
    std::vector<ItemSpriteRow> front = SpritesOf(sheet);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].cellX, 1);
    EXPECT_EQ(front[0].cellY, 1);

    struct Case {
        uint32_t since;
        bool flash;
        uint32_t alpha;
    };
    const Case cases[] = {{250, true, 255}, {100, true, 149}, {600, true, 0}, {1000, false, 0}, {5000, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        m_host.nowTick = 900000;
        d.m_lastPunchTime = m_host.nowTick - c.since;
        LogDraws();
        basket->RenderBackBehind(100.0f, 150.0f, kTBasket, 0xFFFFFFFF, false);
        const std::vector<ItemSpriteRow> drawn = SpritesOf(sheet);
        ASSERT_EQ(drawn.size(), c.flash ? 2u : 1u);
        EXPECT_EQ(drawn[0].cellX, 0);
        if (c.flash) {
            EXPECT_EQ(drawn[1].cellX, 2);
            EXPECT_EQ(drawn[1].color, 0xFFFFFF00u | c.alpha);
        }
    }
}

// With hat 10692, walking on the ground faster than 0.1 pixels a second trails 680 from the shirt
// slot 24 pixels behind; turning flips the offset and the value without restarting it; no hat,
// slow walking or the air stop it.
TEST_F(StateCapeRenderObjectTest, SwampMonsterTrailWhileWalkingWithItsHat)
{
    auto* monster = WearItem<SwampMonsterRenderObject>({kSwampMonsterHatItem, kSwampMonster, 0, 0, 0, 0, 0, 0, 0},
                                                       kSwampMonster);
    ASSERT_NE(monster, nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& trail = SlotEmitter(kSlotShirt);
    Walk(2.0f);
    monster->UpdateEffects(&d, false, false, false, false);
    ASSERT_TRUE(trail.m_bActive);
    EXPECT_EQ(trail.m_vars.m_effectType, 680);
    EXPECT_EQ(trail.m_vars.m_pos, d.m_pos);
    EXPECT_EQ(trail.m_vars.m_offset, (CL_Vec2<float>{-24.0f, 0.0f}));
    EXPECT_EQ(trail.m_vars.m_value, 1.0f);
    trail.m_vars.m_priority = 77;
    d.m_facingLeft = 1;
    monster->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(trail.m_vars.m_offset, (CL_Vec2<float>{24.0f, 0.0f}));
    EXPECT_EQ(trail.m_vars.m_value, -1.0f);
    EXPECT_EQ(trail.m_vars.m_priority, 77) << "not set up again";

    struct Case {
        const char* name;
        void (*change)(AvatarRenderData&);
    };
    const Case stops[] = {
        {"slow walk", [](AvatarRenderData& r) { r.m_velocity = {0.1f, 0.0f}; }},
        {"in the air", [](AvatarRenderData& r) { r.m_onGround = 0; }},
        {"hidden", [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x10000; }},
    };
    for (const Case& c : stops) {
        SCOPED_TRACE(c.name);
        Walk(2.0f);
        d.m_ownerStateFlags &= ~0x10000u;
        monster->UpdateEffects(&d, false, false, false, false);
        ASSERT_TRUE(trail.m_bActive);
        c.change(d);
        monster->UpdateEffects(&d, false, false, false, false);
        EXPECT_FALSE(trail.m_bActive);
    }
    d.m_ownerStateFlags &= ~0x10000u;
    auto* hatless = WearItem<SwampMonsterRenderObject>({0, kSwampMonster, 0, 0, 0, 0, 0, 0, 0}, kSwampMonster);
    ASSERT_NE(hatless, nullptr);
    Walk(2.0f);
    hatless->UpdateEffects(&Record(), false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotShirt).m_bActive);
}

}  // namespace
