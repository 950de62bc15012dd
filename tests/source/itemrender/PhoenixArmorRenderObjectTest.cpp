// The phoenix armor, hair and scarf worn by the lab's avatar.
#include "itemrender/PhoenixArmorRenderObject.h"
#include "itemrender/PhoenixHairRenderObject.h"
#include "itemrender/PhoenixScarfRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kPhoenixArmor = 11008;
constexpr uint16_t kPhoenixHair = 8588;
constexpr uint16_t kPhoenixScarf = 9730;

class PhoenixArmorRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PhoenixArmorRenderObjectTest()
    {
        AddItem(kPhoenixArmor, kSlotShirt, 24, 2, "particles_large2.hxtex").animInterval = 100;
        AddItem(kPhoenixHair, kSlotHair, 0, 0, "particles_large2.hxtex");
        AddItem(kPhoenixScarf, kSlotChest, 1, 1);
    }

    size_t Running(int32_t type) { return RunningEmitters(type).size(); }
};

// The ember (777) burns while the avatar lives, the trail (778) while it moves sideways. A respawn
// runs the rebirth glow (785) and a second 778 at scale 1.2 every 0.07 s for exactly one second,
// with the ember off, and starts the burst (786) once in the next update whatever its tick.
TEST_F(PhoenixArmorRenderObjectTest, ArmorRebirthRunsForOneSecondAfterARespawn)
{
    AvatarRenderData& d = Wear({0, kPhoenixArmor, 0, 0, 0, 0, 0, 0, 0});
    auto* armor = RegistryObject<PhoenixArmorRenderObject>(kPhoenixArmor);
    ASSERT_NE(armor, nullptr);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(Running(777), 1u);
    EXPECT_EQ(Running(778), 0u);
    Walk(60.0f);
    Frame();
    EXPECT_EQ(Running(778), 1u);
    Walk(0.0f);
    Frame();
    EXPECT_EQ(Running(778), 0u);
    armor->OnRespawned(&d);
    const uint32_t respawned = ItemClock::Now();
    Frame(20);
    EXPECT_EQ(Running(777), 0u);
    EXPECT_EQ(Running(785), 1u);
    const std::vector<ParticleEmitter*> trails = RunningEmitters(778);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]->m_vars.m_scale, (CL_Vec2<float>{1.2f, 1.2f}));
    EXPECT_FLOAT_EQ(trails[0]->m_vars.m_interval, 0.07f);
    ASSERT_EQ(Running(786), 1u);
    const int32_t burstSlot = armor->GetState(&d)->rebirthBurst.m_slot;
    EXPECT_FLOAT_EQ(m_particles.GetEmitter(burstSlot)->m_vars.m_offset.y, -16.0f);
    Frame(20);
    EXPECT_EQ(armor->GetState(&d)->rebirthBurst.m_slot, burstSlot);
    EXPECT_FALSE(armor->GetState(&d)->rebirthBurstPending);
    while (ItemClock::Now() - respawned < 980)
        Frame(20);
    ASSERT_EQ(ItemClock::Now() - respawned, 980u);
    Update(19);
    EXPECT_EQ(Running(785), 1u);
    EXPECT_EQ(Running(777), 0u);
    Update(1);
    EXPECT_EQ(Running(785), 0u);
    EXPECT_EQ(Running(778), 0u);
    EXPECT_EQ(Running(777), 1u);
    d.m_isDisguised = 1;
    armor->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(Running(777), 0u);
}

// The shirt runs its 33 cells of row 2 at the item's period; under the avatar the wings cycle
// (0..3, 3) 32 pixels above it, but not under render modes 1 to 5 or with shirt 10048 shown.
TEST_F(PhoenixArmorRenderObjectTest, ArmorShirtAndWingsAnimate)
{
    AvatarRenderData& d = Wear({0, kPhoenixArmor, 0, 0, 0, 0, 0, 0, 0});
    auto* armor = RegistryObject<PhoenixArmorRenderObject>(kPhoenixArmor);
    ASSERT_NE(armor, nullptr);
    ASSERT_EQ(armor->m_frames.size(), 33u);
    EXPECT_EQ(armor->m_frames[19], (CL_Vec2<int32_t>{28, 2}));
    EXPECT_TRUE(armor->m_flags & kGenericAnimateFrames);
    Walk(0.0f);
    for (int step = 0; step < 4; ++step) {
        Frame(100);
        const uint32_t now = ItemClock::Now();
        EXPECT_EQ(armor->m_frame, static_cast<int32_t>((now / 100) % 33));
        const std::vector<ItemSpriteRow> wings = SpritesOf(armor->m_armorSurface);
        const auto wing = std::find_if(wings.begin(), wings.end(), [](const ItemSpriteRow& r) { return r.cellY == 3; });
        ASSERT_NE(wing, wings.end());
        EXPECT_EQ(wing->cellX, static_cast<int32_t>((now / 100) % 4));
        EXPECT_EQ(wing->alignment, 1u);
        EXPECT_FLOAT_EQ(wing->at.x, d.m_pos.x + d.m_renderOffset.x);
        EXPECT_FLOAT_EQ(wing->at.y, d.m_pos.y + d.m_renderOffset.y - 32.0f);
    }
    for (const int32_t mode : {1, 2, 3, 4, 5}) {
        m_renderer->AddRenderMode(mode);
        LogDraws();
        armor->RenderUnderAvatar(0.0f, 0.0f, 0);
        EXPECT_TRUE(SpritesOf(armor->m_armorSurface).empty()) << mode;
        m_renderer->RemoveRenderMode(mode);
    }
    Owner().m_clothes[kSlotShirt] = 10048;
    Owner().m_wornClothes[kSlotShirt] = 10048;
    LogDraws();
    armor->RenderUnderAvatar(0.0f, 0.0f, 0);
    EXPECT_TRUE(SpritesOf(armor->m_armorSurface).empty());
}

// The hair flickers (0, 0), (1, 0), (0, 1), (1, 0) at 200 ms of the system clock from the drawn
// item's own sheet, 32 pixels right and up of the layer point; a record without a texture file draws
// no hair. The head flame (258, yellow) turns to 180 degrees facing left and goes out while dying.
TEST_F(PhoenixArmorRenderObjectTest, HairFlickersAndKeepsAFlameOnTheHead)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, kPhoenixHair, 0});
    auto* hair = RegistryObject<PhoenixHairRenderObject>(kPhoenixHair);
    ASSERT_NE(hair, nullptr);
    SurfaceAnim* sheet = LoadItemTextureSheet(FindAvatarItem(kPhoenixHair), 64, 64);
    ASSERT_NE(sheet, nullptr);
    const CL_Vec2<int32_t> flicker[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}};
    for (int step = 0; step < 5; ++step) {
        Frame(200);
        hair->m_scale = {1.0f, 1.0f};
        LogDraws();
        hair->RenderHair(kAvatarPos.x, kAvatarPos.y, kPhoenixHair, 0xFFFFFFFF, false);
        const std::vector<ItemSpriteRow> rows = SpritesOf(sheet);
        ASSERT_EQ(rows.size(), 1u);
        const CL_Vec2<int32_t> expected = flicker[(ItemClock::SystemTick() / 200) & 3];
        EXPECT_EQ(rows[0].cellX, expected.x);
        EXPECT_EQ(rows[0].cellY, expected.y);
        EXPECT_EQ(rows[0].alignment, 8u);
        EXPECT_EQ(rows[0].at, (CL_Vec2<float>{kAvatarPos.x + 32.0f, kAvatarPos.y - 32.0f}));
    }
    ParticleEmitter& flame = SlotEmitter(kSlotHair);
    ASSERT_TRUE(flame.m_bActive);
    EXPECT_EQ(flame.m_vars.m_effectType, 258);
    EXPECT_EQ(flame.m_vars.m_color, (ParticleColor{1.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(flame.m_vars.m_value, 0.0f);
    d.m_facingLeft = 1;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_FLOAT_EQ(flame.m_vars.m_value, 180.0f);
    d.m_animState = kAnimDying;
    hair->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(flame.m_bActive);
    d.m_animState = kAnimStand;
    m_items.Item(kPhoenixHair).textureFile = "";
    Wear({0, 0, 0, 0, 0, 0, 0, kPhoenixHair, 0});
    Frame();
    hair = RegistryObject<PhoenixHairRenderObject>(kPhoenixHair);
    ASSERT_NE(hair, nullptr);
    LogDraws();
    hair->RenderHair(kAvatarPos.x, kAvatarPos.y, kPhoenixHair, 0xFFFFFFFF, false);
    EXPECT_TRUE(m_log.m_frames.empty());
}

// A flame (392) every 0.075 s of frame time, 48 pixels up give or take 28, flying 64 pixels along
// (±1, 0.75) normalised, in 4 or 5 pieces on the ground and 3 to 5 in the air; none while seated.
TEST_F(PhoenixArmorRenderObjectTest, ScarfShedsFlamesOnItsTimer)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kPhoenixScarf});
    auto* scarf = RegistryObject<PhoenixScarfRenderObject>(kPhoenixScarf);
    ASSERT_NE(scarf, nullptr);
    EXPECT_EQ(scarf->m_itemId, -1);
    Frame();
    scarf->m_pAvatarRenderData = &d;
    scarf->m_scale = {1.0f, 1.0f};
    d.m_phoenixScarfValue = 0.07f;
    const size_t before = Running(392);
    scarf->Update();
    EXPECT_EQ(Running(392), before);
    EXPECT_FLOAT_EQ(d.m_phoenixScarfValue, 0.07f + ItemClock::DeltaSeconds());
    struct Case {
        uint8_t animState;
        bool left;
        int32_t fewest;
        int32_t most;
    };
    const Case cases[] = {{kAnimStand, false, 4, 5}, {kAnimAir, true, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animState);
        for (int i = 0; i < 8; ++i) {
            d.m_animState = c.animState;
            d.m_facingLeft = c.left;
            d.m_phoenixScarfValue = 0.075f;
            const std::vector<ParticleEmitter*> old = RunningEmitters(392);
            scarf->Update();
            EXPECT_EQ(d.m_phoenixScarfValue, 0.0f);
            std::vector<ParticleEmitter*> now = RunningEmitters(392);
            std::erase_if(now, [&](ParticleEmitter* e) { return std::find(old.begin(), old.end(), e) != old.end(); });
            ASSERT_EQ(now.size(), 1u);
            const ParticleEmitterVars& v = now[0]->m_vars;
            EXPECT_GE(v.m_cell.x, c.fewest);
            EXPECT_LE(v.m_cell.x, c.most);
            EXPECT_EQ(v.m_cell.y, 6);
            const float f = c.left ? 1.0f : -1.0f;
            EXPECT_NEAR(v.m_targetPos.x - v.m_pos.x, 64.0f * f / 1.25f, 0.01f);
            EXPECT_NEAR(v.m_targetPos.y - v.m_pos.y, 64.0f * 0.75f / 1.25f, 0.01f);
            EXPECT_LE(std::fabs(v.m_pos.y - (d.m_pos.y - 48.0f)), 28.0f);
            EXPECT_LE(std::fabs(v.m_pos.x - (d.m_pos.x + 18.0f * f)), 28.0f);
            now[0]->Stop();
        }
    }
    d.m_animState = kAnimStand;
    d.m_isSeated = 1;
    d.m_phoenixScarfValue = 0.2f;
    const size_t seated = Running(392);
    scarf->Update();
    EXPECT_EQ(Running(392), seated);
}

// Behind the avatar the scarf ping-pongs through columns 0..3 of row 0 at 200 ms while it is level
// and of row 1 at 100 ms while it moves up or down, stretched by the vertical speed up to 0.5 at
// 1000 pixels a second, in white at alpha 150, mirrored facing left; the sheet's blend mode is left
// as it was.
TEST_F(PhoenixArmorRenderObjectTest, ScarfFluttersBehindAndStretches)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kPhoenixScarf});
    auto* scarf = RegistryObject<PhoenixScarfRenderObject>(kPhoenixScarf);
    ASSERT_NE(scarf, nullptr);
    ASSERT_NE(scarf->m_scarfSurface, nullptr);
    Frame();
    const int32_t blendBefore = scarf->m_scarfSurface->GetBlendingMode();
    struct Case {
        float vy;
        bool left;
        int32_t row;
        uint32_t step;
        float stretch;
    };
    const Case cases[] = {{0.0f, false, 0, 200, 0.0f}, {-400.0f, true, 1, 100, 0.2f}, {1000.0f, false, 1, 100, 0.5f},
                          {3000.0f, false, 1, 100, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        for (int step = 0; step < 7; ++step) {
            m_host.Advance(c.step);
            d.m_velocity = {0.0f, c.vy};
            d.m_facingLeft = c.left;
            scarf->m_pAvatarRenderData = &d;
            scarf->m_scale = {1.0f, 1.0f};
            LogDraws();
            scarf->RenderBehind(0.0f, 0.0f, 0);
            const std::vector<ItemSpriteRow> rows = SpritesOf(scarf->m_scarfSurface);
            ASSERT_EQ(rows.size(), 1u);
            int32_t column = static_cast<int32_t>((ItemClock::Now() / c.step) % 6);
            column = column > 3 ? 6 - column : column;
            EXPECT_EQ(rows[0].cellX, column);
            EXPECT_EQ(rows[0].cellY, c.row);
            EXPECT_EQ(rows[0].color, 0xFFFFFF96u);
            EXPECT_EQ(rows[0].mirror, c.left);
            EXPECT_FLOAT_EQ(rows[0].at.x, d.m_pos.x + (c.left ? 6.0f : -6.0f));
            EXPECT_FLOAT_EQ(rows[0].at.y, d.m_pos.y - 38.0f);
            EXPECT_NEAR(rows[0].size.x, 1.3f + 0.05f * ItemClock::PulseSystem(3000) - c.stretch, 0.001f);
            EXPECT_NEAR(rows[0].size.y, 1.3f + 0.05f * ItemClock::PulseSystem(2500) + c.stretch, 0.001f);
        }
    }
    EXPECT_EQ(scarf->m_scarfSurface->GetBlendingMode(), blendBefore);
    d.m_ownerStateFlags = 0x10000;
    LogDraws();
    scarf->RenderBehind(0.0f, 0.0f, 0);
    EXPECT_TRUE(SpritesOf(scarf->m_scarfSurface).empty());
}

}  // namespace
