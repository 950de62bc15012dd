// The torch's flame and upright preview, and the trumpet's idle dance and mouthpiece.
#include "itemrender/TorchOfEnlightenmentRenderObject.h"
#include "itemrender/TrumpetRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kTorchItem = 10278;
constexpr uint16_t kTrumpetItem = 9620;
constexpr uint16_t kTorchDeviceShirt = 10048;

class TorchOfEnlightenmentRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TorchOfEnlightenmentRenderObjectTest()
    {
        AddItem(kTorchItem, kSlotHand);
        AddItem(kTrumpetItem, kSlotHand, 5, 2, "particles8.hxtex");
        AddItem(kTorchDeviceShirt, kSlotShirt);
    }
};

// The flame (540) is set up on the hand slot's emitter every frame at the torch's tip, 7 pixels
// forward and 40 up, with value 1.5 while punching; the device shirt, plain form and the pause after
// a form change skip the set-up without stopping the emitter.
TEST_F(TorchOfEnlightenmentRenderObjectTest, FlameAtTheTipEveryFrame)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTorchItem, 0, 0, 0});
    auto* torch = RegistryObject<TorchOfEnlightenmentRenderObject>(kTorchItem);
    ASSERT_NE(torch, nullptr);
    ParticleEmitter& flame = SlotEmitter(kSlotHand);
    struct Case {
        const char* name;
        bool facingLeft;
        uint8_t animState;
        CL_Vec2<float> at;
        float value;
    };
    const Case cases[] = {
        {"right", false, 0, {93.0f, 120.0f}, 1.0f},
        {"left", true, 0, {107.0f, 120.0f}, 1.0f},
        {"punching", false, kAnimPunch, {93.0f, 120.0f}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopEmitter(flame);
        d.m_facingLeft = c.facingLeft ? 1 : 0;
        d.m_animState = c.animState;
        torch->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(IsRunningEffect(flame, 540));
        EXPECT_EQ(flame.m_vars.m_pos, c.at);
        EXPECT_EQ(flame.m_vars.m_targetPos, c.at);
        EXPECT_FLOAT_EQ(flame.m_vars.m_value, c.value);
    }
    d.m_animState = 0;
    d.m_facingLeft = 0;
    struct Skip {
        const char* name;
        void (*set)(AvatarRenderData& r);
    };
    const Skip skips[] = {
        {"device shirt", [](AvatarRenderData& r) { r.m_pNetAvatar->m_clothes[kSlotShirt] = kTorchDeviceShirt; }},
        {"plain form", [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x10000; }},
        {"paused", [](AvatarRenderData& r) { r.m_faceFlashUntilTick = 0xFFFFFF00u; }},
    };
    for (const Skip& skip : skips) {
        SCOPED_TRACE(skip.name);
        torch->UpdateEffects(&d, false, false, false, false);
        flame.m_vars.m_pos = {};
        skip.set(d);
        torch->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(IsRunningEffect(flame, 540));
        EXPECT_EQ(flame.m_vars.m_pos, (CL_Vec2<float>{}));
        Owner().m_clothes[kSlotShirt] = 0;
        d.m_ownerStateFlags &= ~0x10000u;
        d.m_faceFlashUntilTick = 0;
    }
    torch->OnUnequip(&d);
    EXPECT_FALSE(flame.m_bActive);
}

// A preview without an owner holds the torch straight up (turned 180 degrees) at the front shoulder,
// whatever the arm angle.
TEST_F(TorchOfEnlightenmentRenderObjectTest, PreviewHoldsTheTorchUp)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTorchItem, 0, 0, 0});
    Frame();
    auto* torch = RegistryObject<TorchOfEnlightenmentRenderObject>(kTorchItem);
    ASSERT_NE(torch, nullptr);
    NetAvatar* owner = d.m_pNetAvatar;
    d.m_pNetAvatar = nullptr;
    d.m_frontArmAngle = 37.0f;
    LogDraws();
    torch->m_pAvatarRenderData = &d;
    torch->RenderHandItem(100.0f, 160.0f, 37.0f, kTorchItem, d.m_skinColor, 0xFFFFFFFF, false, 0);
    d.m_pNetAvatar = owner;
    const std::vector<ItemSpriteRow> sprites = SpritesOf(torch->m_pSurface);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].cellY, 30);
    EXPECT_EQ(sprites[0].at, (CL_Vec2<float>{93.0f, 146.0f}));
    EXPECT_EQ(sprites[0].alignment, 5u);
    EXPECT_FLOAT_EQ(sprites[0].rotation, 180.0f);
}

// Standing still with the trumpet starts the dance after more than 5 s (not at 5000 ms, at 5001);
// moving restarts the count.
TEST_F(TorchOfEnlightenmentRenderObjectTest, TrumpetDancesAfterFiveSecondsStill)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTrumpetItem, 0, 0, 0});
    ASSERT_NE(RegistryObject<TrumpetRenderObject>(kTrumpetItem), nullptr);
    Walk(0.0f);
    Frame();
    for (int i = 0; i < 4; ++i)
        Frame(1000);
    EXPECT_EQ(d.m_animState, kAnimStand);
    Walk(30.0f);
    Frame(1000);
    Walk(0.0f);
    const uint32_t moved = d.m_instrumentLastTick;
    Frame(moved + 5000 - ItemClock::Now());
    EXPECT_EQ(d.m_animState, kAnimStand);
    EXPECT_EQ(d.m_instrumentAnimActive, 0);
    Frame(1);
    EXPECT_EQ(d.m_animState, kAnimDance);
    EXPECT_EQ(d.m_instrumentAnimActive, 1);
}

// The trumpet hangs on the back arm, its mouthpiece 8 pixels below the back shoulder and turned
// with the back arm; while the owner dances it is raised into the front layer, 3 pixels lower.
TEST_F(TorchOfEnlightenmentRenderObjectTest, TrumpetMouthpiece)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kTrumpetItem, 0, 0, 0});
    Frame();
    auto* trumpet = RegistryObject<TrumpetRenderObject>(kTrumpetItem);
    ASSERT_NE(trumpet, nullptr);
    struct Case {
        const char* name;
        float backArm;
        uint8_t animState;
        size_t backDraws;
        size_t frontDraws;
        CL_Vec2<float> at;
        float rotation;
    };
    const Case cases[] = {
        {"hanging", 0.0f, kAnimStand, 1, 0, {107.0f, 148.0f}, 30.0f},
        {"arm turned", 90.0f, kAnimStand, 1, 0, {99.0f, 140.0f}, 30.0f},
        {"dancing", 0.0f, kAnimDance, 0, 1, {107.0f, 151.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_backArmAngle = c.backArm;
        d.m_animState = c.animState;
        trumpet->m_pAvatarRenderData = &d;
        LogDraws();
        trumpet->RenderHandItemBack(100.0f, 160.0f, d.m_skinColor, 0xFFFFFFFF, kTrumpetItem, 30.0f, false);
        const std::vector<ItemSpriteRow> back = SpritesOf(trumpet->m_pSurface);
        LogDraws();
        trumpet->RenderHandItem(100.0f, 160.0f, 0.0f, kTrumpetItem, d.m_skinColor, 0xFFFFFFFF, false, 0);
        const std::vector<ItemSpriteRow> front = SpritesOf(trumpet->m_pSurface);
        ASSERT_EQ(back.size(), c.backDraws);
        ASSERT_EQ(front.size(), c.frontDraws);
        const ItemSpriteRow& drawn = back.empty() ? front[0] : back[0];
        EXPECT_NEAR(drawn.at.x, c.at.x, 1e-3f);
        EXPECT_NEAR(drawn.at.y, c.at.y, 1e-3f);
        EXPECT_FLOAT_EQ(drawn.rotation, c.rotation);
        EXPECT_EQ(drawn.pivot, (CL_Vec2<float>{0.0f, 7.0f}));
    }
}

}  // namespace
