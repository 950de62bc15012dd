// The ghostly robe and the giant falling shamrock on the lab's avatar: the robe's body and cloth
// strips by facing, translucency, flutter, tilt and seat, its mist by motion and protocol; the
// shamrock held along the arm or opened above it while floating down, and its trail.
#include "itemrender/GhostlyRobeRenderObject.h"
#include "itemrender/GiantFallingShamrockRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kRobe = 5088;
constexpr uint16_t kShamrock = 9424;

class GhostlyRobeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GhostlyRobeRenderObjectTest()
    {
        SetServerProtocolVersion(33);
        AddItem(kRobe, kSlotShirt, 3, 2, "particles8.hxtex");
        AddItem(kShamrock, kSlotHand, 4, 1, "particles9.hxtex");
    }
    ~GhostlyRobeRenderObjectTest() override { SetServerProtocolVersion(0); }

    // The robe worn by an avatar standing still, after one frame; the object ready to be called by
    // hand at scale 2 with the anchor taken from the avatar at (100, 160) moved by (1, -2) x 2.
    GhostlyRobeRenderObject* WearRobe()
    {
        AvatarRenderData& d = Wear({0, kRobe, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        auto* robe = RegistryObject<GhostlyRobeRenderObject>(kRobe);
        if (!robe)
            return nullptr;
        d.m_renderOffset = {1.0f, -2.0f};
        Prepare(*robe);
        robe->Update();
        return robe;
    }
    void Prepare(AvatarRenderObject& object)
    {
        object.m_pAvatarRenderData = &Record();
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {2.0f, 2.0f};
    }
    static SurfaceAnim* Cloth() { return LoadItemSheet("game/robe_cloth.hxtex"); }
};

// The body sits on the anchor (bottom centre) and each strip hangs (top centre) at the anchor plus
// its offset x 2, mirrored in x when facing left; a translucent avatar moves both by (-4, +4) after
// the mirroring. Standing still the strips do not lean.
TEST_F(GhostlyRobeRenderObjectTest, BodyAndStripsByFacingAndTranslucency)
{
    GhostlyRobeRenderObject* robe = WearRobe();
    ASSERT_NE(robe, nullptr);
    const CL_Vec2<float> anchor{102.0f, 156.0f};
    const float right[6][2] = {{-9, -8}, {-6, -7}, {-1, -6}, {3, -10}, {5, -5}, {8, -8}};
    const int32_t bases[6] = {10, 6, 4, 8, 0, 10};
    struct Case {
        bool facingLeft;
        uint32_t color;
    };
    for (const Case c : {Case{false, 0xFFFFFFFF}, Case{true, 0xFFFFFFFF}, Case{false, 0x808080E1},
                         Case{true, 0xFFFFFFC0}, Case{false, 0xFFFFFFE0}}) {
        SCOPED_TRACE(::testing::Message() << c.facingLeft << " 0x" << std::hex << c.color);
        const bool translucent = (c.color & 0xFF) <= 224;
        const CL_Vec2<float> shift = translucent ? CL_Vec2<float>{-4.0f, 4.0f} : CL_Vec2<float>{};
        const int32_t k = static_cast<int32_t>((ItemClock::SystemTick() / 200) % 2);
        LogDraws();
        robe->RenderShirt(0.0f, 0.0f, kRobe, 0, c.color, c.facingLeft);
        ExpectSprites(SpritesOf(ItemSheet(kRobe)),
                      {{3, 2, anchor + shift, {2, 2}, 2, c.color, 0.0f, {}, c.facingLeft}});
        std::vector<ItemSpriteRow> strips;
        for (int i = 0; i < 6; ++i) {
            const float x = (c.facingLeft ? -right[i][0] : right[i][0]) + shift.x;
            strips.push_back({bases[i] + k, 0, anchor + CL_Vec2<float>{x, right[i][1] + shift.y} * 2.0f, {2, 2}, 5,
                              c.color, 0.0f, {}, c.facingLeft});
        }
        ExpectSprites(SpritesOf(Cloth()), strips);
    }
}

// The strips swap to their second cell every 200 ms of system time and lean by the avatar's
// smoothed motion tilt; a seated wearer is drawn at the seat point given to the layer.
TEST_F(GhostlyRobeRenderObjectTest, StripsFlutterLeanAndFollowTheSeat)
{
    GhostlyRobeRenderObject* robe = WearRobe();
    ASSERT_NE(robe, nullptr);
    LogDraws();
    robe->RenderShirt(0.0f, 0.0f, kRobe, 0, 0xFFFFFFFF, false);
    const int32_t first = SpritesOf(Cloth()).at(4).cellX;
    m_host.Advance(200);
    LogDraws();
    robe->RenderShirt(0.0f, 0.0f, kRobe, 0, 0xFFFFFFFF, false);
    EXPECT_EQ(SpritesOf(Cloth()).at(4).cellX, 1 - first);

    AvatarRenderData& d = Record();
    d.m_velocity = {120.0f, 0.0f};
    d.m_tilt = 0.0f;
    LogDraws();
    robe->RenderShirt(0.0f, 0.0f, kRobe, 0, 0xFFFFFFFF, false);
    const float lean = d.m_tilt;
    EXPECT_NE(lean, 0.0f);
    EXPECT_FLOAT_EQ(lean, 0.1f * d.m_tiltTarget);
    for (const ItemSpriteRow& strip : SpritesOf(Cloth()))
        EXPECT_FLOAT_EQ(strip.rotation, lean);

    d.m_velocity = {};
    d.m_isSeated = 1;
    LogDraws();
    robe->RenderShirt(50.0f, 60.0f, kRobe, 0, 0xFFFFFFFF, false);
    EXPECT_EQ(SpritesOf(ItemSheet(kRobe)).at(0).at, (CL_Vec2<float>{50.0f, 60.0f}));
    EXPECT_EQ(SpritesOf(Cloth()).at(0).at, (CL_Vec2<float>{50.0f - 18.0f, 60.0f - 16.0f}));
}

// The mist: the standing effect while still, the moving one (the holiday's during holiday 8)
// pointing behind the avatar while it moves, stopped while the avatar's specials are suppressed.
TEST_F(GhostlyRobeRenderObjectTest, MistFollowsMotion)
{
    ASSERT_NE(WearRobe(), nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& mist = SlotEmitter(kSlotShirt);
    Frame();
    EXPECT_TRUE(mist.m_bActive);
    EXPECT_EQ(mist.m_vars.m_effectType, 25);
    struct Case {
        bool facingLeft;
        int32_t holiday;
        int32_t effect;
        float direction;
    };
    for (const Case c : {Case{false, 0, 26, 90.0f}, Case{true, 0, 26, 270.0f}, Case{false, 8, 32, 90.0f}}) {
        SCOPED_TRACE(c.effect);
        StopEmitter(mist);
        m_host.activeHoliday = c.holiday;
        Owner().m_bFacingLeft = c.facingLeft;
        d.m_facingLeft = c.facingLeft;
        d.m_velocity = {40.0f, 0.0f};
        GetAvatarRenderObjectRegistry()->Get(kRobe)->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(mist.m_bActive);
        EXPECT_EQ(mist.m_vars.m_effectType, c.effect);
        EXPECT_EQ(mist.m_vars.m_value, c.direction);
    }
    d.m_ownerStateFlags |= 0x10000;
    GetAvatarRenderObjectRegistry()->Get(kRobe)->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(mist.m_bActive);
    EXPECT_EQ(mist.m_vars.m_effectType, 0);
}

// Below protocol 33 the robe is inert: it loads nothing, draws nothing and starts no mist.
TEST_F(GhostlyRobeRenderObjectTest, OlderServersGetNoRobe)
{
    SetServerProtocolVersion(32);
    AvatarRenderData& d = Wear({0, kRobe, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* robe = RegistryObject<GhostlyRobeRenderObject>(kRobe);
    ASSERT_NE(robe, nullptr);
    EXPECT_EQ(robe->m_pSurface, nullptr);
    EXPECT_TRUE(DrawsOf(Cloth()).empty());
    EXPECT_FALSE(SlotEmitter(kSlotShirt).m_bActive);
    Prepare(*robe);
    LogDraws();
    robe->RenderShirt(0.0f, 0.0f, kRobe, 0, 0xFFFFFFFF, false);
    robe->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(DrawsOf(Cloth()).empty());
    EXPECT_FALSE(SlotEmitter(kSlotShirt).m_bActive);
}

class GiantFallingShamrockRenderObjectTest : public GhostlyRobeRenderObjectTest {
protected:
    GiantFallingShamrockRenderObject* WearShamrock()
    {
        Wear({0, 0, 0, 0, 0, kShamrock, 0, 0, 0});
        Frame();
        auto* shamrock = RegistryObject<GiantFallingShamrockRenderObject>(kShamrock);
        if (shamrock)
            Prepare(*shamrock);
        return shamrock;
    }
};

// Held, the shamrock hangs from the front arm point turned with the arm; floating down (slowed fall,
// not rising) it opens: the next cell, centred and upright, 8 px along the arm turned by 90 degrees
// from the arm's pivot and 3 px up (both x 2). Rising under the slowed fall it is held again.
TEST_F(GiantFallingShamrockRenderObjectTest, HeldAlongTheArmOpenWhileFloatingDown)
{
    GiantFallingShamrockRenderObject* shamrock = WearShamrock();
    ASSERT_NE(shamrock, nullptr);
    AvatarRenderData& d = Record();
    d.m_frontArmAngle = 30.0f;
    d.m_armPivot = {90.0f, 140.0f};
    struct Case {
        bool facingLeft;
        uint8_t slowFall;
        float vy;
        ItemSpriteRow expected;
    };
    const Case cases[] = {
        {false, 0, 0.0f, {4, 1, {200.0f - 14.0f, 100.0f - 28.0f}, {2, 2}, 5, 0xFFFFFFFF, 30.0f, {0, 1}, false}},
        {true, 0, 0.0f, {4, 1, {200.0f + 14.0f, 100.0f - 28.0f}, {2, 2}, 5, 0xFFFFFFFF, -30.0f, {0, 1}, true}},
        {false, 1, -50.0f, {4, 1, {200.0f - 14.0f, 100.0f - 28.0f}, {2, 2}, 5, 0xFFFFFFFF, 30.0f, {0, 1}, false}},
        // v = 120 degrees: (cos v, sin v) x 16 = (-8, 13.86), then 6 up.
        {false, 1, 0.0f, {5, 1, {90.0f - 8.0f, 140.0f + 13.8564f - 6.0f}, {2, 2}, 1, 0xFFFFFFFF, 0.0f, {0, 1}, false}},
        // Facing left v = 60 degrees.
        {true, 1, 20.0f, {5, 1, {90.0f + 8.0f, 140.0f + 13.8564f - 6.0f}, {2, 2}, 1, 0xFFFFFFFF, 0.0f, {0, 1}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.facingLeft << " " << int(c.slowFall) << " " << c.vy);
        d.m_slowFallUsed = c.slowFall;
        d.m_velocity = {0.0f, c.vy};
        LogDraws();
        shamrock->RenderHandItem(200.0f, 100.0f, 0.0f, kShamrock, d.m_skinColor, 0xFFFFFFFF, c.facingLeft, 0);
        ExpectSprites(SpritesOf(ItemSheet(kShamrock)), {c.expected}, 0.01f);
        const std::vector<ItemSpriteRow> arm = SpritesOf(m_renderer->m_pPlayerArm);
        ASSERT_EQ(arm.size(), 1u);
        EXPECT_EQ(arm[0].rotation, c.facingLeft ? -30.0f : 30.0f);
        EXPECT_EQ(arm[0].color, d.m_skinColor);
    }
    // An invisible avatar shows neither arm nor shamrock.
    d.m_ownerStateFlags |= 0x4;
    LogDraws();
    shamrock->RenderHandItem(200.0f, 100.0f, 0.0f, kShamrock, d.m_skinColor, 0xFFFFFFFF, false, 0);
    EXPECT_TRUE(SpritesOf(ItemSheet(kShamrock)).empty());
    EXPECT_TRUE(SpritesOf(m_renderer->m_pPlayerArm).empty());
}

// The shirt's sleeve covers the held shamrock: drawn after it at the front arm point, centred and
// turned with the arm, for colours of alpha 225 and more only.
TEST_F(GiantFallingShamrockRenderObjectTest, SleeveOverTheShamrock)
{
    constexpr uint16_t kShamrockShirt = 3002;
    AddItem(kShamrockShirt, kSlotShirt, 2, 0);
    m_items.Item(kShamrockShirt).material = 3;
    AvatarRenderData& d = Wear({0, kShamrockShirt, 0, 0, 0, kShamrock, 0, 0, 0});
    Frame();
    auto* shamrock = RegistryObject<GiantFallingShamrockRenderObject>(kShamrock);
    ASSERT_NE(shamrock, nullptr);
    Prepare(*shamrock);
    d.m_frontArmAngle = 30.0f;
    LogDraws();
    shamrock->RenderHandItem(200.0f, 100.0f, 0.0f, kShamrock, d.m_skinColor, 0xFFFFFFFF, false, 0);
    const std::vector<ItemSpriteRow> sleeves = SpritesOf(m_renderer->m_pPlayerSleeve);
    ASSERT_FALSE(sleeves.empty());
    EXPECT_EQ(sleeves[0].at, (CL_Vec2<float>{186.0f, 72.0f}));
    EXPECT_EQ(sleeves[0].alignment, 1u);
    EXPECT_EQ(sleeves[0].rotation, 30.0f);
    int shamrockAt = -1;
    int sleeveAt = -1;
    for (int i = 0; i < static_cast<int>(m_log.m_frames.size()); ++i) {
        const SurfaceAnim* sheet = m_log.m_frames[i].frame.sheet;
        if (sheet == ItemSheet(kShamrock) && shamrockAt < 0)
            shamrockAt = i;
        if (sheet == m_renderer->m_pPlayerSleeve && sleeveAt < 0)
            sleeveAt = i;
    }
    EXPECT_LT(shamrockAt, sleeveAt);
    LogDraws();
    shamrock->RenderHandItem(200.0f, 100.0f, 0.0f, kShamrock, d.m_skinColor, 0xFFFFFFE0, false, 0);
    EXPECT_TRUE(SpritesOf(m_renderer->m_pPlayerSleeve).empty());
    EXPECT_EQ(SpritesOf(ItemSheet(kShamrock)).size(), 1u);
}

// The trail runs on the hand emitter only while the avatar floats down.
TEST_F(GiantFallingShamrockRenderObjectTest, TrailOnlyWhileFloatingDown)
{
    ASSERT_NE(WearShamrock(), nullptr);
    AvatarRenderData& d = Record();
    ParticleEmitter& trail = SlotEmitter(kSlotHand);
    AvatarRenderObject* shamrock = GetAvatarRenderObjectRegistry()->Get(kShamrock);
    d.m_slowFallUsed = 1;
    d.m_velocity = {0.0f, 30.0f};
    shamrock->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(trail.m_bActive);
    EXPECT_EQ(trail.m_vars.m_effectType, 335);
    d.m_velocity = {0.0f, -30.0f};
    shamrock->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(trail.m_bActive);
    EXPECT_EQ(trail.m_vars.m_effectType, 0);
}

}  // namespace
