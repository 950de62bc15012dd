// The sacred and seafoam scarves on the lab's avatar: the sacred cloth's lift, flight and settling,
// its cells and trail, and the seafoam scarf's flapping cell and colours.
#include "itemrender/SacredScarfRenderObject.h"
#include "itemrender/SeafoamScarfRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kSacredScarfItem = 11302;
constexpr uint16_t kSeafoamScarfItem = 11166;
constexpr int32_t kSacredTrailEffect = 940;
constexpr int32_t kSacredJumpEffect = 941;
// 125 ms frames keep every step of the cloth exact in floats (dt = 1/8 s).
constexpr uint32_t kSacredFrameMs = 125;

using testsupport::ItemSpriteRow;
using Scarf = SacredScarfRenderObject;

class SacredScarfRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    SacredScarfRenderObjectTest()
    {
        AddItem(kSacredScarfItem, kSlotChest).extraFile = "game/particles9.hxtex";
        AddItem(kSeafoamScarfItem, kSlotChest);
    }

    AvatarRenderData& WearScarf(uint16_t id) { return Wear({0, 0, 0, 0, 0, 0, 0, 0, id}); }
};

// From standing to a run and back, at 1/8 s a frame: the cloth lifts by 2 a second (flying after
// four frames of lifting), widens by 1 a second up to 3, shrinks by 10 a second to 0.5 once the
// avatar stops, then settles by 6 a second back to rest.
TEST_F(SacredScarfRenderObjectTest, ClothLiftsFliesAndSettles)
{
    AvatarRenderData& d = WearScarf(kSacredScarfItem);
    auto* scarf = RegistryObject<Scarf>(kSacredScarfItem);
    ASSERT_NE(scarf, nullptr);
    struct Step {
        int frames;
        float vx;
        int32_t mode;
        float progress;
        float spread;
    };
    const Step steps[] = {
        {1, 40.0f, Scarf::kLifting, 0.0f, 0.5f},  {3, 40.0f, Scarf::kLifting, 0.75f, 0.5f},
        {1, 40.0f, Scarf::kFlying, 1.0f, 0.5f},   {1, 40.0f, Scarf::kFlying, 1.0f, 0.625f},
        {20, 40.0f, Scarf::kFlying, 1.0f, 3.0f},  {1, 0.0f, Scarf::kFlying, 1.0f, 1.75f},
        {1, 0.0f, Scarf::kSettling, 1.0f, 0.5f},  {1, 0.0f, Scarf::kSettling, 0.25f, 0.5f},
        {1, 0.0f, Scarf::kResting, 0.0f, 0.5f},
    };
    int frame = 0;
    for (const Step& step : steps) {
        for (int i = 0; i < step.frames; ++i, ++frame) {
            Walk(step.vx);
            Frame(kSacredFrameMs);
        }
        SCOPED_TRACE(frame);
        const Scarf::State& s = *scarf->GetState(&d);
        EXPECT_EQ(s.m_mode, step.mode);
        EXPECT_EQ(s.m_progress, step.progress);
        EXPECT_EQ(s.m_spread, step.spread);
    }

    // Turning round in flight narrows the cloth to 0.5 before this frame's widening; a jump makes it
    // airborne, and landing on the run lifts it again from nothing.
    Scarf::State& s = *scarf->GetState(&d);
    for (int i = 0; i < 10; ++i) {
        Walk(40.0f);
        Frame(kSacredFrameMs);
    }
    ASSERT_EQ(s.m_mode, Scarf::kFlying);
    d.m_facingLeft = 1;
    Walk(-40.0f);
    Frame(kSacredFrameMs);
    EXPECT_EQ(s.m_spread, 0.625f);
    Fly(-60.0f);
    Frame(kSacredFrameMs);
    EXPECT_EQ(s.m_mode, Scarf::kAirborne);
    Walk(-40.0f);
    Frame(kSacredFrameMs);
    EXPECT_EQ(s.m_mode, Scarf::kLifting);
    EXPECT_EQ(s.m_progress, 0.0f);
}

// The cloth's cells in each mode at the chest point (50, 80): 16 above it, anchored on the side
// away from the facing, moved back by 8 (lifting), 7 (flying) or 10 (airborne). Past a lift of
// 0.77 the last lifting cell stays; the flying cloth fades in over the second half of the lift.
TEST_F(SacredScarfRenderObjectTest, CellsByMode)
{
    AvatarRenderData& d = WearScarf(kSacredScarfItem);
    Frame();
    auto* scarf = RegistryObject<Scarf>(kSacredScarfItem);
    ASSERT_NE(scarf->m_pScarfSurface, nullptr);
    struct Case {
        int32_t mode;
        float progress;
        float spread;
        bool left;
        bool rising;
        std::vector<ItemSpriteRow> sprites;
    };
    const Case cases[] = {
        {Scarf::kResting, 0.0f, 0.5f, false, false, {{3, 0, {50, 64}, {1, 1}, 8, 0xFFFFFFFF, 0, {}, false}}},
        {Scarf::kFlying, 1.0f, 2.0f, false, false, {{3, 1, {43, 64}, {2, 1}, 8, 0xFFFFFFFF, 0, {}, false}}},
        {Scarf::kFlying, 1.0f, 2.0f, true, false, {{3, 1, {57, 64}, {2, 1}, 6, 0xFFFFFFFF, 0, {}, true}}},
        {Scarf::kLifting,
         0.75f,
         0.5f,
         false,
         false,
         {{9, 1, {50, 64}, {1, 1}, 8, 0xFFFFFFFF, 0, {}, false},
          {3, 1, {42, 64}, {0.5f, 1}, 8, 0xFFFFFF7F, 0, {}, false}}},
        {Scarf::kSettling,
         0.875f,
         0.5f,
         false,
         false,
         {{9, 1, {50, 64}, {1, 1}, 8, 0xFFFFFFFF, 0, {}, false},
          {3, 1, {42, 64}, {0.5f, 1}, 8, 0xFFFFFFBF, 0, {}, false}}},
        {Scarf::kLifting,
         0.3f,
         0.5f,
         false,
         false,
         {{8, 1, {50, 64}, {1, 1}, 8, 0xFFFFFFFF, 0, {}, false},
          {3, 1, {42, 64}, {0.5f, 1}, 8, 0xFFFFFF00, 0, {}, false}}},
        {Scarf::kAirborne, 0.0f, 0.5f, false, true, {{10, 1, {40, 64}, {1, 1}, 8, 0xFFFFFFFF, 0, {}, false}}},
        {Scarf::kAirborne, 0.0f, 0.5f, true, false, {{10, 0, {60, 64}, {1, 1}, 6, 0xFFFFFFFF, 0, {}, true}}},
    };
    Scarf::State& s = *scarf->GetState(&d);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " progress " << c.progress);
        s.m_mode = c.mode;
        s.m_progress = c.progress;
        s.m_spread = c.spread;
        s.m_frameIndex = 3;
        d.m_facingLeft = c.left;
        d.m_onGround = c.rising ? 0 : 1;
        d.m_velocity = {0.0f, c.rising ? -50.0f : 0.0f};
        LogDraws();
        scarf->RenderChest(50.0f, 80.0f, kSacredScarfItem, 0xFFFFFFFF, c.left, false, true);
        testsupport::ExpectSprites(SpritesOf(scarf->m_pScarfSurface), c.sprites);
        EXPECT_EQ(DrawsOf(scarf->m_pSurface).size(), 1u) << "the item's own chest cell";
    }
    // On the low seat neither the scarf nor the chest cell is drawn.
    d.m_isSeated = 1;
    d.m_anchorTileItem = 1604;
    LogDraws();
    scarf->RenderChest(50.0f, 80.0f, kSacredScarfItem, 0xFFFFFFFF, false, false, true);
    EXPECT_TRUE(m_log.m_frames.empty());
}

// The trail runs while the avatar runs on the ground, 8 to 32 x spread pixels behind it and 6 to
// 24 up, every 0.08 s; standing stops it. The jump emitter runs during the item's extra jump.
TEST_F(SacredScarfRenderObjectTest, TrailAndExtraJump)
{
    AvatarRenderData& d = WearScarf(kSacredScarfItem);
    for (int i = 0; i < 20; ++i) {
        Walk(40.0f);
        Frame(20);
        const std::vector<ParticleEmitter*> trail = RunningEmitters(kSacredTrailEffect);
        ASSERT_EQ(trail.size(), 1u);
        const ParticleEmitterVars& vars = trail[0]->m_vars;
        EXPECT_EQ(vars.m_value, -1.0f);
        EXPECT_FLOAT_EQ(vars.m_interval, 0.08f);
        const float spread = RegistryObject<Scarf>(kSacredScarfItem)->GetState(&d)->m_spread;
        EXPECT_GE(vars.m_pos.x, 100.0f - spread * 32.0f);
        EXPECT_LE(vars.m_pos.x, 92.0f);
        EXPECT_GE(vars.m_pos.y, 136.0f);
        EXPECT_LE(vars.m_pos.y, 154.0f);
    }
    Walk(0.0f);
    Frame(20);
    EXPECT_TRUE(RunningEmitters(kSacredTrailEffect).empty());
    EXPECT_TRUE(RunningEmitters(kSacredJumpEffect).empty());

    Fly(-60.0f);
    d.m_animState = kAnimAir;
    Owner().m_bItemJump = true;
    // One burst that ends in the particles' own step: looked at before it.
    Update(20);
    ASSERT_EQ(d.m_animState, kAnimAir);
    const std::vector<ParticleEmitter*> jump = RunningEmitters(kSacredJumpEffect);
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0]->m_vars.m_pos, d.m_pos);
}

// The seafoam scarf rests on (11, 10) and flaps through (12..15, 10) every 200 ms of the system
// clock while the avatar moves at all; behind the avatar 15 back and 8 down, white in an ordinary
// pass, its own green while hidden, the override colour, or the pass colour when translucent.
TEST_F(SacredScarfRenderObjectTest, SeafoamFlapsAndColours)
{
    AvatarRenderData& d = WearScarf(kSeafoamScarfItem);
    auto* scarf = RegistryObject<SeafoamScarfRenderObject>(kSeafoamScarfItem);
    ASSERT_NE(scarf, nullptr);
    Walk(0.0f);
    Frame();
    ASSERT_NE(scarf->m_pScarfSurface, nullptr);
    EXPECT_EQ((ItemCell{scarf->m_cellX, scarf->m_cellY}), (ItemCell{11, 10}));
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        m_host.systemTick = 400 + 200 * static_cast<uint32_t>(step);
        Fly(30.0f);
        Frame(0);
        EXPECT_EQ((ItemCell{scarf->m_cellX, scarf->m_cellY}), (ItemCell{12 + (2 + step) % 4, 10}));
    }
    struct Case {
        uint32_t tint;
        uint32_t hidden;
        uint32_t override;
        uint32_t color;
    };
    const Case cases[] = {
        {0, 0, 0, 0xFFFFFFFF},
        {0, 0x10000, 0, 0x2DD96FFF},
        {0xFFFFFFFF, 0, 1, 0x123456FF},
        {0x00000060, 0x10000, 1, 0x00000060},
    };
    d.m_colorOverride = 0x123456FF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        d.m_ownerStateFlags = c.hidden;
        d.m_colorOverrideActive = c.override;
        LogDraws();
        scarf->RenderBehind(50.0f, 80.0f, c.tint);
        testsupport::ExpectSprites(SpritesOf(scarf->m_pScarfSurface),
                                   {{scarf->m_cellX, 10, {35, 88}, {1, 1}, 1, c.color, 0, {}, false}});
    }
}

}  // namespace
