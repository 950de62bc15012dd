// The pegasus lance and wings worn by the lab's avatar.
#include "itemrender/PegasusLanceRenderObject.h"
#include "itemrender/PegasusWingsRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kPegasusLance = 10922;
constexpr uint16_t kPegasusWings = 9760;

class PegasusLanceRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PegasusLanceRenderObjectTest()
    {
        AddItem(kPegasusLance, kSlotHand, 0, 15, "particles8.hxtex");
        AddItem(kPegasusWings, kSlotBack, 0, 0, "particles_large2.hxtex");
    }
};

// While punching, sparkles (765) circle 32 pixels about a point 16 (times scale) above the avatar,
// one turn per 473 ms, mirrored by the facing and aimed +1 facing left, -1 facing right, with a burst
// interval in [0.02, 0.075) and 1 or 2 particles a burst; they stop when the punch ends, with shirt
// 10048 shown and in plain form.
TEST_F(PegasusLanceRenderObjectTest, LanceSparklesCircleTheHandWhilePunching)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPegasusLance, 0, 0, 0});
    auto* lance = RegistryObject<PegasusLanceRenderObject>(kPegasusLance);
    ASSERT_NE(lance, nullptr);
    Frame();
    d.m_scale = {1.0f, 1.5f};
    for (int step = 0; step < 6; ++step) {
        m_host.Advance(97);
        const bool left = step % 2 == 1;
        d.m_facingLeft = left;
        d.m_animState = kAnimPunch;
        lance->UpdateEffects(&d, false, false, false, false);
        const std::vector<ParticleEmitter*> running = RunningEmitters(765);
        ASSERT_EQ(running.size(), 1u) << step;
        const ParticleEmitterVars& v = running[0]->m_vars;
        const float turn = static_cast<float>(ItemClock::Now() % 473) / 473.0f * 360.0f * 3.14159265f / 180.0f;
        EXPECT_NEAR(v.m_offset.x, 32.0f * std::cos(turn) * (left ? -1.0f : 1.0f), 0.01f);
        EXPECT_NEAR(v.m_offset.y, -24.0f + 32.0f * std::sin(turn), 0.01f);
        EXPECT_FLOAT_EQ(v.m_value, left ? 1.0f : -1.0f);
        EXPECT_EQ(v.m_pos, d.m_pos);
        EXPECT_GE(v.m_interval, 0.02f);
        EXPECT_LT(v.m_interval, 0.075f);
        EXPECT_GE(v.m_particlesPerBurst, 1);
        EXPECT_LE(v.m_particlesPerBurst, 2);
    }
    struct Case {
        const char* name;
        uint8_t animState;
        uint16_t shownShirt;
        uint32_t ownerFlags;
    };
    const Case off[] = {{"standing", kAnimStand, 0, 0}, {"device shirt", kAnimPunch, 10048, 0},
                        {"plain form", kAnimPunch, 0, 0x10000}};
    for (const Case& c : off) {
        SCOPED_TRACE(c.name);
        d.m_animState = kAnimPunch;
        d.m_ownerStateFlags = 0;
        Owner().m_clothes[kSlotShirt] = 0;
        Owner().m_wornClothes[kSlotShirt] = 0;
        lance->UpdateEffects(&d, false, false, false, false);
        ASSERT_EQ(RunningEmitters(765).size(), 1u);
        d.m_animState = c.animState;
        d.m_ownerStateFlags = c.ownerFlags;
        Owner().m_clothes[kSlotShirt] = c.shownShirt;
        Owner().m_wornClothes[kSlotShirt] = c.shownShirt;
        lance->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(RunningEmitters(765).empty());
        EXPECT_EQ(lance->GetState(&d)->sparkleSlot.m_slot, -1);
    }
}

// The lance (0, 15) is drawn in every pass; its glow (1, 15), in white pulsing over 2 s, only when
// the layer colour has alpha above 224 or is 0 or negative as a signed word, or for a miniature.
TEST_F(PegasusLanceRenderObjectTest, LanceGlowsInOpaquePassesAndForMiniatures)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kPegasusLance, 0, 0, 0});
    auto* lance = RegistryObject<PegasusLanceRenderObject>(kPegasusLance);
    ASSERT_NE(lance, nullptr);
    Frame();
    struct Case {
        const char* name;
        uint32_t layerColor;
        uint8_t miniature;
        bool glow;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFF, 0, true},          {"no tint", 0, 0, true},
        {"alpha 224", 0x7FFFFFE0, 0, false},      {"alpha 128, blue 255", 0xFFFFFF80, 0, true},
        {"alpha 128, blue 127", 0x7FFFFF80, 0, false}, {"translucent miniature", 0x7FFFFF80, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_drawnAsPet = c.miniature;
        LogDraws();
        lance->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kPegasusLance, d.m_skinColor, c.layerColor, false, 0);
        const std::vector<ItemDrawRow> rows = DrawsOf(lance->m_pSurface);
        ASSERT_EQ(rows.size(), c.glow ? 2u : 1u);
        EXPECT_EQ(rows[0].cellX, 0);
        EXPECT_EQ(rows[0].cellY, 15);
        if (!c.glow)
            continue;
        EXPECT_EQ(rows[1].cellX, 1);
        EXPECT_EQ(rows[1].cellY, 15);
        const auto alpha = static_cast<uint32_t>((ItemClock::PulseSystem(2000) + 1.0f) / 2.0f * 255.0f);
        EXPECT_EQ(rows[1].color, 0xFFFFFF00u | alpha);
        EXPECT_EQ(rows[1].at, rows[0].at);
    }
    d.m_drawnAsPet = 0;
    d.m_ownerStateFlags = 0x4;
    LogDraws();
    lance->RenderHandItem(kAvatarPos.x, kAvatarPos.y, 0.0f, kPegasusLance, d.m_skinColor, 0, false, 0);
    EXPECT_TRUE(m_log.m_frames.empty());
}

// On the ground the rest cells (0,1), (1,1), (2,1), (1,1) cycle at 200 ms; in the air the cell is
// the flap cell of the avatar's flap position. The pair sits 38 pixels to each side and 19 up, the
// right wing mirrored; feathers (395) fly from the back slot while airborne and stop on landing.
TEST_F(PegasusLanceRenderObjectTest, WingsRestFlapAndShedFeathers)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kPegasusWings, 0, 0});
    auto* wings = RegistryObject<PegasusWingsRenderObject>(kPegasusWings);
    ASSERT_NE(wings, nullptr);
    Walk(0.0f);
    Frame();
    ASSERT_NE(wings->m_pSurface, nullptr);
    const CL_Vec2<int32_t> rest[] = {{0, 1}, {1, 1}, {2, 1}, {1, 1}};
    for (int step = 0; step < 5; ++step) {
        m_host.Advance(200);
        d.m_animState = kAnimStand;
        wings->m_pAvatarRenderData = &d;
        wings->Update();
        LogDraws();
        wings->RenderBackBehind(kAvatarPos.x, kAvatarPos.y, kPegasusWings, 0xFFFFFFFF, false);
        const std::vector<ItemDrawRow> rows = DrawsOf(wings->m_pSurface);
        ASSERT_EQ(rows.size(), 2u);
        const CL_Vec2<int32_t> expected = rest[(ItemClock::Now() / 200) % 4];
        EXPECT_EQ(rows[0].cellX, expected.x);
        EXPECT_EQ(rows[0].cellY, expected.y);
        EXPECT_EQ(rows[0].at, (CL_Vec2<float>{kAvatarPos.x - 38.0f, kAvatarPos.y - 19.0f}));
        EXPECT_EQ(rows[1].at, (CL_Vec2<float>{kAvatarPos.x + 38.0f, kAvatarPos.y - 19.0f}));
        EXPECT_FALSE(rows[0].mirror);
        EXPECT_TRUE(rows[1].mirror);
    }
    for (const float flap : {0.0f, 1.9f, 2.7f, 3.2f}) {
        d.m_animState = kAnimAir;
        d.m_wingFrame = flap;
        wings->Update();
        LogDraws();
        wings->RenderBackBehind(kAvatarPos.x, kAvatarPos.y, kPegasusWings, 0xFFFFFFFF, false);
        const std::vector<ItemDrawRow> rows = DrawsOf(wings->m_pSurface);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cellX, static_cast<int32_t>(flap)) << flap;
        EXPECT_EQ(rows[0].cellY, 0);
    }
    ParticleEmitter& back = SlotEmitter(kSlotBack);
    d.m_animState = kAnimAir;
    d.m_onGround = 0;
    wings->UpdateEffects(&d, false, false, false, false);
    ASSERT_TRUE(back.m_bActive);
    EXPECT_EQ(back.m_vars.m_effectType, 395);
    d.m_animState = kAnimStand;
    wings->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(back.m_bActive);
    d.m_onGround = 1;
    wings->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(back.m_bActive);
}

// Wings whose record has no texture file draw nothing.
TEST_F(PegasusLanceRenderObjectTest, WingsWithoutATextureDrawNothing)
{
    m_items.Item(kPegasusWings).textureFile = "";
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kPegasusWings, 0, 0});
    auto* wings = RegistryObject<PegasusWingsRenderObject>(kPegasusWings);
    ASSERT_NE(wings, nullptr);
    Frame();
    EXPECT_EQ(wings->m_pSurface, nullptr);
    EXPECT_EQ(wings->m_restFrames.size(), 4u);
    LogDraws();
    wings->m_pAvatarRenderData = &d;
    wings->RenderBackBehind(kAvatarPos.x, kAvatarPos.y, kPegasusWings, 0xFFFFFFFF, false);
    EXPECT_TRUE(m_log.m_frames.empty());
}

}  // namespace
