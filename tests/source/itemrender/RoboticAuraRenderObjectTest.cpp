// The robotic auras on the lab's avatar: the first model's palette and wing table, the fourth
// model's wings by movement and period, and its emitter (162, 164 for a wing jump) with what stops it.
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRoboticAura = 6144;
constexpr uint16_t kRoboticAuraM4 = 7582;

class RoboticAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    RoboticAuraRenderObjectTest()
    {
        AddItem(kRoboticAura, kSlotBack, 0, 0, "particles_large3.hxtex");
        AddItem(kRoboticAuraM4, kSlotBack, 0, 0, "particles_large3.hxtex").animInterval = 0;
    }
    RoboticAuraRenderObjectM4* WearM4()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kRoboticAuraM4, 0, 0});
        Frame();
        auto* aura = RegistryObject<RoboticAuraRenderObjectM4>(kRoboticAuraM4);
        EXPECT_NE(aura, nullptr);
        if (aura) {
            aura->m_pAvatarRenderData = &d;
            aura->m_scale = {1.0f, 1.0f};
        }
        return aura;
    }
    std::vector<ItemDrawRow> Wings() const { return DrawsOf(ItemSheet(kRoboticAuraM4)); }
};

// The first model blends through spring green, azure, blue and violet; its wings hold (1, 1)
// standing, cycle three cells moving and show (0, 0) in the air, any other state as standing.
TEST_F(RoboticAuraRenderObjectTest, FirstModelPaletteAndWingTable)
{
    Wear({0, 0, 0, 0, 0, 0, kRoboticAura, 0, 0});
    auto* aura = RegistryObject<RoboticAuraRenderObject>(kRoboticAura);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->GetAuraColors(), (std::vector<uint32_t>{0x7EFF00FF, 0xFFC100FF, 0xFF3800FF, 0xFF0086FF}));
    EXPECT_EQ(GetAuraWingsFrames(0), (std::vector<ItemCell>{{1, 1}}));
    EXPECT_EQ(GetAuraWingsFrames(1), (std::vector<ItemCell>{{1, 1}, {0, 1}, {1, 0}}));
    EXPECT_EQ(GetAuraWingsFrames(2), (std::vector<ItemCell>{{0, 0}}));
    EXPECT_EQ(GetAuraWingsFrames(8), GetAuraWingsFrames(0));
    AvatarRenderData& d = Record();
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), 67));
    aura->OnUnequip(&d);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
}

// With a record period of 0 the fourth model's wings advance every 50 ms through (1, 1), (0, 1),
// (1, 0) also while standing or dancing, each cell and the one two columns on drawn 40 pixels either
// side and 15 up, the right pair mirrored; the first moments of a jump add the lift cells (2, 2).
TEST_F(RoboticAuraRenderObjectTest, FourthModelWingsByMovement)
{
    auto* aura = WearM4();
    ASSERT_NE(aura, nullptr);
    AvatarRenderData& d = Record();
    const ItemCell cycle[] = {{1, 1}, {0, 1}, {1, 0}};
    for (const uint8_t state : {uint8_t{0}, uint8_t{8}}) {
        d.m_animState = state;
        m_host.Advance(150 - ItemClock::SystemTick() % 150);
        for (const ItemCell& cell : cycle) {
            SCOPED_TRACE(cell.x * 10 + cell.y);
            LogDraws();
            aura->RenderBackBehind(100.0f, 50.0f, kRoboticAuraM4, 0xFFFFFFFF, false);
            EXPECT_EQ(Wings(), (std::vector<ItemDrawRow>{{cell.x, cell.y, {60.0f, 35.0f}, 0xFFFFFFFF, false},
                                                         {cell.x + 2, cell.y, {60.0f, 35.0f}, 0xFFFFFFFF, false},
                                                         {cell.x, cell.y, {140.0f, 35.0f}, 0xFFFFFFFF, true},
                                                         {cell.x + 2, cell.y, {140.0f, 35.0f}, 0xFFFFFFFF, true}}));
            m_host.Advance(50);
        }
    }
    d.m_animState = 2;
    Owner().m_airJumps = 0;
    LogDraws();
    aura->RenderBackBehind(100.0f, 50.0f, kRoboticAuraM4, 0xFFFFFFFF, false);
    const std::vector<ItemDrawRow> jump = Wings();
    ASSERT_EQ(jump.size(), 6u);
    EXPECT_EQ(jump[0], (ItemDrawRow{2, 2, {60.0f, 35.0f}, 0xFFFFFFFF, false}));
    EXPECT_EQ(jump[1], (ItemDrawRow{2, 2, {140.0f, 35.0f}, 0xFFFFFFFF, true}));
    LogDraws();
    aura->RenderBackBehind(100.0f, 50.0f, kRoboticAuraM4, 0xFFFFFF80, false);
    EXPECT_TRUE(Wings().empty()) << "a translucent pass draws no wings";
}

// The emitter runs 162 with the direction and burst of the wing cell shown; a wing jump switches it
// to 164, which keeps the direction and burst it has, and taking the item off then leaves 164 running; hiding or
// dying stops 162.
TEST_F(RoboticAuraRenderObjectTest, FourthModelEmitter)
{
    auto* aura = WearM4();
    ASSERT_NE(aura, nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& emitter = SlotEmitter(kSlotBack);
    auto effects = [&] { aura->UpdateEffects(&d, false, false, false, false); };
    m_host.Advance(150 - ItemClock::SystemTick() % 150 + 50);
    aura->RenderBackBehind(100.0f, 50.0f, kRoboticAuraM4, 0xFFFFFFFF, false);
    effects();
    EXPECT_TRUE(IsRunningEffect(emitter, 162));
    EXPECT_FLOAT_EQ(emitter.m_vars.m_value, 1.0f) << "cell (0, 1)";
    EXPECT_EQ(emitter.m_vars.m_particlesPerBurst, 4);

    d.m_animState = 2;
    Owner().m_bGlideJump = true;
    effects();
    EXPECT_TRUE(IsRunningEffect(emitter, 164));
    emitter.m_vars.m_value = 7.0f;
    emitter.m_vars.m_particlesPerBurst = 5;
    effects();
    EXPECT_FLOAT_EQ(emitter.m_vars.m_value, 7.0f);
    EXPECT_EQ(emitter.m_vars.m_particlesPerBurst, 5);
    aura->OnUnequip(&d);
    EXPECT_TRUE(IsRunningEffect(emitter, 164)) << "only 162 is stopped";

    Owner().m_bGlideJump = false;
    effects();
    EXPECT_TRUE(IsRunningEffect(emitter, 162));
    EXPECT_FLOAT_EQ(emitter.m_vars.m_value, 3.0f);
    EXPECT_EQ(emitter.m_vars.m_particlesPerBurst, 10);
    for (const auto& hide : {+[](AvatarRenderData& r) { r.m_animState = 6; },
                             +[](AvatarRenderData& r) { r.m_ownerStateFlags = 0x10000; }}) {
        d.m_animState = 0;
        d.m_ownerStateFlags = 0;
        effects();
        ASSERT_TRUE(IsRunningEffect(emitter, 162));
        hide(d);
        effects();
        EXPECT_FALSE(emitter.m_bActive);
    }
}

}  // namespace
