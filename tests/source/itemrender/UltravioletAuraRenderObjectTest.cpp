// The ultraviolet aura and the volcanic cape worn by the lab's avatar: the emitters each keeps on the
// avatar as it sleeps, walks and jumps, the aura's pulse clock, its ring and glyph on a tile figure,
// and the cape's frames and glow.
#include "itemrender/UltravioletAuraRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kUltravioletAura = 11050;
constexpr uint16_t kVolcanicCape = 10806;
constexpr uint16_t kVolcanicDeviceShirt = 10048;
constexpr const char* kUltravioletSheetFile = "game/particles_large3.hxtex";

class UltravioletAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    UltravioletAuraRenderObjectTest()
    {
        AddItem(kUltravioletAura, kSlotBack);
        AddItem(kVolcanicCape, kSlotBack, 1, 1, "particles8.hxtex");
        AddItem(kVolcanicDeviceShirt, kSlotShirt);
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    // The emitters of `effect` started in this frame's update (their clock has not run yet).
    size_t StartedNow(int32_t effect)
    {
        size_t count = 0;
        for (const ParticleEmitter* emitter : RunningEmitters(effect))
            count += emitter->m_vars.m_elapsed == 0.0f ? 1 : 0;
        return count;
    }
    // A frame's update and drawing, leaving the particles' step for later.
    void UpdateAndDraw(uint32_t ms)
    {
        Update(ms);
        Draw();
    }
    // Moves the clock on so that the next frame of `ms` lands on tick `tick`.
    void FrameAt(uint32_t tick, uint32_t ms = 16)
    {
        const uint32_t now = ItemClock::Now();
        ASSERT_LT(now + ms, tick);
        m_host.Advance(tick - now - ms);
        Frame(ms);
        ASSERT_EQ(ItemClock::Now(), tick);
    }
};

// Awake, the base (794) and pulse (793) emitters run; asleep only the base one, and the pulse clock
// counts on by the frame time instead of following the pulse emitter.
TEST_F(UltravioletAuraRenderObjectTest, SleepRestsThePulseEmitterWhileTheClockCountsOn)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kUltravioletAura, 0, 0});
    Walk(0.0f);
    for (int frame = 0; frame < 10; ++frame)
        Frame(16);
    UpdateAndDraw(16);
    EXPECT_EQ(Running(794), 1u);
    ASSERT_EQ(Running(793), 1u);
    // The clock follows the pulse emitter's time, 16 ms lost per 2.5 s.
    const float t = RunningEmitters(793)[0]->m_vars.m_elapsed * 1000.0f;
    EXPECT_EQ(d.m_ultravioletAuraValue, static_cast<int32_t>(t) - static_cast<int32_t>(t / 2500.0f * 16.0f));
    EXPECT_EQ(RunningEmitters(793)[0]->m_vars.m_cell.x, static_cast<int32_t>(t));
    EXPECT_GT(t, 0.0f);

    d.m_animState = kAnimSleep;
    Frame(16);
    const int32_t asleep = d.m_ultravioletAuraValue;
    Frame(40);
    Frame(40);
    EXPECT_EQ(d.m_ultravioletAuraValue, asleep + 80);
    EXPECT_EQ(Running(793), 0u);
    EXPECT_EQ(Running(794), 1u);
}

// Every frame in which the extra jump is used starts one more 795 and 796 each.
TEST_F(UltravioletAuraRenderObjectTest, ExtraJumpStartsTwoEmittersEveryFrameItIsUsed)
{
    Wear({0, 0, 0, 0, 0, 0, kUltravioletAura, 0, 0});
    Walk(0.0f);
    UpdateAndDraw(16);
    EXPECT_EQ(Running(795), 0u);
    Owner().m_bItemJump = true;
    for (int frame = 0; frame < 2; ++frame) {
        m_particles.Update();
        UpdateAndDraw(16);
        EXPECT_EQ(StartedNow(795), 1u) << frame;
        EXPECT_EQ(StartedNow(796), 1u) << frame;
    }
}

// Taking the aura off stops its running emitters and rests the pulse clock at 0.
TEST_F(UltravioletAuraRenderObjectTest, UnequipStopsTheEmittersAndTheClock)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kUltravioletAura, 0, 0});
    Walk(0.0f);
    for (int frame = 0; frame < 5; ++frame)
        Frame(16);
    ASSERT_NE(d.m_ultravioletAuraValue, 0);
    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame(16);
    for (const int32_t effect : {793, 794})
        EXPECT_EQ(Running(effect), 0u) << effect;
    EXPECT_EQ(d.m_ultravioletAuraValue, 0);
}

// In the world nothing of the aura is drawn; for a tile figure (render mode 5) the ring (4, 0) then
// the glyph. At tick 107775 the glyph's 1.5 s cycle 71 is 0.85 through: cell 71 mod 3 = 2, (7, 0),
// scale 1.05, alpha 1 - 0.15 / 0.3 = 0.5 (0x7F); the ring's 2.5 s cycle 43 is 0.11 through: scale
// 1 + 0.35 x 0.11 / 0.7 = 1.055, alpha 1. Both at the aura's centre, 16 above the offset.
TEST_F(UltravioletAuraRenderObjectTest, RingAndGlyphShowOnlyForATileFigure)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kUltravioletAura, 0, 0});
    Walk(0.0f);
    SurfaceAnim* sheet = LoadItemSheet(kUltravioletSheetFile);
    FrameAt(106275);
    EXPECT_TRUE(SpritesOf(sheet).empty());

    m_renderer->AddRenderMode(5);
    FrameAt(107775);
    const CL_Vec2<float> at{d.m_renderOffset.x + 100.0f, d.m_renderOffset.y - 16.0f + 160.0f};
    // The last pass is the avatar itself (the shadow passes come first).
    std::vector<ItemSpriteRow> sprites = SpritesOf(sheet);
    ASSERT_GE(sprites.size(), 2u);
    sprites.erase(sprites.begin(), sprites.end() - 2);
    const float ringTurn = sprites[0].rotation;
    EXPECT_GE(ringTurn, 0.0f);
    EXPECT_LT(ringTurn, 360.0f);
    testsupport::ExpectSprites(sprites, {{4, 0, at, {1.055f, 1.055f}, 1, 0xFFFFFFFF, ringTurn, {0.0f, 1.0f}, false},
                                         {7, 0, at, {1.05f, 1.05f}, 1, 0xFFFFFF7F, 0.0f, {0.0f, 1.0f}, false}});
    // The ring keeps its turn through its cycle and takes another in the next.
    FrameAt(108500);
    ASSERT_GE(SpritesOf(sheet).size(), 2u);
    EXPECT_FLOAT_EQ(SpritesOf(sheet).end()[-2].rotation, ringTurn);
    FrameAt(110100);
    ASSERT_GE(SpritesOf(sheet).size(), 2u);
    EXPECT_NE(SpritesOf(sheet).end()[-2].rotation, ringTurn);
    m_renderer->RemoveRenderMode(5);
}

// The cape's cells by movement (200 ms a cell): idle row 3 (six cells), walking rows 4 and 5 (eight),
// rising (2, 5) (3, 5), falling (4, 5) (5, 5).
TEST_F(UltravioletAuraRenderObjectTest, CapeFramesFollowTheMoves)
{
    struct Case {
        const char* name;
        bool onGround;
        float v;
        uint8_t animState;
        uint32_t tick;
        ItemCell cell;
    };
    const Case cases[] = {
        {"idle, 6th cell", true, 0.0f, kAnimStand, 201400, {5, 3}},
        {"idle, wraps", true, 0.0f, kAnimStand, 201600, {0, 3}},
        {"walking, 7th cell", true, 60.0f, kAnimWalk, 210800, {0, 5}},
        {"rising", false, -50.0f, kAnimAir, 220200, {3, 5}},
        {"falling", false, 50.0f, kAnimAir, 230000, {4, 5}},
    };
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kVolcanicCape, 0, 0});
    for (const Case& c : cases) {
        if (c.onGround)
            Walk(c.v);
        else
            Fly(c.v);
        FrameAt(c.tick);
        ASSERT_EQ(d.m_animState, c.animState) << c.name;
        std::vector<ItemCell> capeCells;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kVolcanicCape))) {
            if (row.cellY >= 3)
                capeCells.push_back({row.cellX, row.cellY});
        }
        ASSERT_FALSE(capeCells.empty()) << c.name;
        EXPECT_EQ(capeCells.back(), c.cell) << c.name;
    }
}

// The glow over the front part rises for a second, holds for one and falls for one: at 250 ms frames
// alpha 0.5 after 0.5 s, 1 at exactly 1 s and 2 s, 0.5 at 2.5 s, 0 at exactly 3 s, and the clock
// starts again after. A translucent pass draws the front part without its glow.
TEST_F(UltravioletAuraRenderObjectTest, CapeGlowRisesHoldsAndFalls)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kVolcanicCape, 0, 0});
    Walk(0.0f);
    Frame(16);
    d.m_harvestShawlValue3 = 0.0f;
    std::vector<uint32_t> alphas;
    for (int frame = 1; frame <= 14; ++frame) {
        Frame(250);
        uint32_t alpha = 0x100;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kVolcanicCape))) {
            if (row.cellX == 19 && row.cellY == 0)
                alpha = row.color & 0xFF;
        }
        alphas.push_back(alpha);
    }
    EXPECT_EQ(alphas, (std::vector<uint32_t>{63, 127, 191, 255, 255, 255, 255, 255, 191, 127, 63, 0, 0, 63}));
}

// Standing, the back slot runs 734; moving, it stops and 737 and 735 run with the facing as value;
// standing again sets them to burst out what they have left. A jump used starts one 736 a frame.
TEST_F(UltravioletAuraRenderObjectTest, CapeEmittersFollowStandingMovingAndJumping)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kVolcanicCape, 0, 0});
    Walk(0.0f);
    Frame(16);
    EXPECT_TRUE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 734);

    Walk(60.0f);
    d.m_facingLeft = 1;
    Frame(16);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    ASSERT_EQ(Running(737), 1u);
    ASSERT_EQ(Running(735), 1u);
    for (ParticleEmitter* trail : {RunningEmitters(737)[0], RunningEmitters(735)[0]}) {
        EXPECT_FLOAT_EQ(trail->m_vars.m_value, 1.0f);
        EXPECT_FALSE(trail->m_vars.m_bCountBursts);
    }
    Owner().m_bItemJump = true;
    for (int frame = 0; frame < 2; ++frame) {
        UpdateAndDraw(16);
        EXPECT_EQ(StartedNow(736), 1u) << frame;
        m_particles.Update();
    }
    EXPECT_EQ(Running(737), 1u);
    Owner().m_bItemJump = false;

    Walk(0.0f);
    Frame(16);
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_effectType, 734);
    for (const int32_t effect : {737, 735}) {
        const std::vector<ParticleEmitter*> trails = RunningEmitters(effect);
        ASSERT_EQ(trails.size(), 1u) << effect;
        EXPECT_TRUE(trails[0]->m_vars.m_bCountBursts) << effect;
    }
}

// With the device shirt 10048 the cape runs nothing; taking the cape off stops its emitters.
TEST_F(UltravioletAuraRenderObjectTest, CapeStopsUnderTheDeviceShirtAndWhenTakenOff)
{
    Wear({0, kVolcanicDeviceShirt, 0, 0, 0, 0, kVolcanicCape, 0, 0});
    Walk(60.0f);
    Frame(16);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_EQ(Running(737), 0u);

    Wear({0, 0, 0, 0, 0, 0, kVolcanicCape, 0, 0});
    Walk(60.0f);
    Frame(16);
    ASSERT_EQ(Running(737), 1u);
    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame(16);
    EXPECT_EQ(Running(737), 0u);
    EXPECT_EQ(Running(735), 0u);
}

}  // namespace
