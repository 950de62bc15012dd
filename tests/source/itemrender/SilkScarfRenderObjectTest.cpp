// The silk scarves on the lab's avatar: the cells of both chest passes by motion, the jump effect
// and the golden scarf's sparkles.
#include "itemrender/SilkScarfRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kSilkScarfItem = 10632;
constexpr uint16_t kGoldenSilkScarfItem = 10634;

using testsupport::ItemDrawRow;

class SilkScarfRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SilkScarfRenderObjectTest()
    {
        AddItem(kSilkScarfItem, kSlotChest);
        AddItem(kGoldenSilkScarfItem, kSlotChest);
    }
};

// At tick 500300 (cell 3 of eight, 1 of two) from the chest point (50, 80): the back pass 4 behind
// and 32 up, the front pass 19 behind and 14 up; rising and falling use their own cells, the
// golden scarf's falling back pass comes from its own sheet; in the air at vertical speed 0
// nothing is drawn.
TEST_F(SilkScarfRenderObjectTest, CellsByMotion)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kSilkScarfItem});
    Frame();
    auto* silk = RegistryObject<SilkScarfRenderObject>(kSilkScarfItem);
    ASSERT_NE(silk, nullptr);
    struct Case {
        uint8_t onGround;
        float vy;
        ItemCell back;
        ItemCell front;
    };
    const Case cases[] = {
        {1, 0.0f, {0, 2}, {20, 27}},
        {0, -30.0f, {3, 3}, {30, 22}},
        {0, 30.0f, {2, 3}, {26, 27}},
    };
    m_host.nowTick = 500300;
    for (const bool left : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.vy << (left ? " left" : ""));
            d.m_onGround = c.onGround;
            d.m_velocity = {0.0f, c.vy};
            d.m_facingLeft = left;
            LogDraws();
            silk->RenderChest(50.0f, 80.0f, kSilkScarfItem, 0xFFFFFFFF, left, false, true);
            EXPECT_EQ(DrawsOf(silk->m_pBackSurface),
                      (std::vector<ItemDrawRow>{{c.back.x, c.back.y, {left ? 54.0f : 46.0f, 48.0f}, 0xFFFFFFFF, left}}));
            LogDraws();
            silk->RenderChest(50.0f, 80.0f, kSilkScarfItem, 0xFFFFFFFF, left, false, false);
            EXPECT_EQ(DrawsOf(silk->m_pSurface),
                      (std::vector<ItemDrawRow>{{c.front.x, c.front.y, {left ? 69.0f : 31.0f, 66.0f}, 0xFFFFFFFF, left}}));
        }
    }
    d.m_onGround = 0;
    d.m_velocity = {0.0f, 0.0f};
    LogDraws();
    silk->RenderChest(50.0f, 80.0f, kSilkScarfItem, 0xFFFFFFFF, false, false, true);
    silk->RenderChest(50.0f, 80.0f, kSilkScarfItem, 0xFFFFFFFF, false, false, false);
    EXPECT_TRUE(m_log.m_frames.empty());

    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, kGoldenSilkScarfItem});
    Frame();
    auto* golden = RegistryObject<GoldenSilkScarfRenderObject>(kGoldenSilkScarfItem);
    ASSERT_NE(golden, nullptr);
    ASSERT_NE(golden->m_pFallSurface, golden->m_pBackSurface);
    d.m_onGround = 0;
    d.m_velocity = {0.0f, 30.0f};
    d.m_facingLeft = 0;
    m_host.nowTick = 500300;
    LogDraws();
    golden->RenderChest(50.0f, 80.0f, kGoldenSilkScarfItem, 0xFFFFFFFF, false, false, true);
    EXPECT_EQ(DrawsOf(golden->m_pFallSurface), (std::vector<ItemDrawRow>{{7, 0, {46.0f, 48.0f}, 0xFFFFFFFF, false}}));
}

// The chest slot starts the scarf's effect (641, golden 642) on the item's extra jump and stops it
// as soon as the avatar falls; the golden scarf throws three sparkles (640) on the 300 ms tick,
// each aimed 60 pixels above where it starts.
TEST_F(SilkScarfRenderObjectTest, JumpEffectAndSparkles)
{
    for (const auto& [item, effect] : {std::pair<uint16_t, int32_t>{kSilkScarfItem, 641}, {kGoldenSilkScarfItem, 642}}) {
        SCOPED_TRACE(item);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, item});
        ParticleEmitter& chest = SlotEmitter(kSlotChest);
        Walk(0.0f);
        Frame();
        EXPECT_FALSE(chest.m_bActive);
        Fly(-80.0f);
        Owner().m_bItemJump = true;
        Frame();
        EXPECT_TRUE(chest.m_bActive);
        EXPECT_EQ(chest.m_vars.m_effectType, effect);
        Owner().m_bItemJump = false;
        Fly(40.0f);
        Frame();
        EXPECT_FALSE(chest.m_bActive);

        Walk(0.0f);
        Frame();
        const size_t before = RunningEmitters(640).size();
        RegistryObject<SilkScarfBaseRenderObject>(item)->UpdateEffects(&d, true, false, false, false);
        const std::vector<ParticleEmitter*> sparkles = RunningEmitters(640);
        ASSERT_EQ(sparkles.size(), before + (item == kGoldenSilkScarfItem ? 3u : 0u));
        for (const ParticleEmitter* sparkle : sparkles) {
            EXPECT_EQ(sparkle->m_vars.m_targetPos, sparkle->m_vars.m_pos - CL_Vec2<float>(0.0f, 60.0f));
        }
        for (int frame = 0; frame < 200 && !RunningEmitters(640).empty(); ++frame)
            m_particles.Update();
    }
}

}  // namespace
