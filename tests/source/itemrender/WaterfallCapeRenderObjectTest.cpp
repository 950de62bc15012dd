// The waterfall cape and the swaying back item worn by the lab's avatar: the cape's cells, its
// protocol gate and its two water emitters; the swaying item's offsets, its rest glow and emitter 75.
#include "itemrender/WaterfallCapeRenderObject.h"
#include "itemrender/WeirdRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kWaterfallCape = 5206;
constexpr uint16_t kWaterfallSway = 6758;

class WaterfallCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    WaterfallCapeRenderObjectTest() : m_protocol(GetServerProtocolVersion())
    {
        SetServerProtocolVersion(33);
        AddItem(kWaterfallCape, kSlotBack, 2, 1, "particles8.hxtex").flags2 = 0x2000;
        AddItem(kWaterfallSway, kSlotBack, 1, 1, "particles7.hxtex");
    }
    ~WaterfallCapeRenderObjectTest() override { SetServerProtocolVersion(m_protocol); }

    // Moves the clock on so that the next frame of `ms` lands on tick `tick`.
    void FrameAt(uint32_t tick, uint32_t ms = 16)
    {
        m_host.Advance(tick - ItemClock::Now() - ms);
        Frame(ms);
    }
    void Effects(AvatarRenderObject& object)
    {
        object.UpdateEffects(&Record(), false, false, false, false);
    }

    int32_t m_protocol;
};

// Below protocol 33 the cape loads and draws nothing, though its water still runs. At 33 its cells
// start at the record's (2, 1) and step through three columns every 200 ms; falling faster than
// 50 without gliding shows column 0 of row 5; the front part (record flag 0x2000) is three columns
// on, still while not punching.
TEST_F(WaterfallCapeRenderObjectTest, CapeCellsFollowTheClockTheFallAndTheProtocol)
{
    SetServerProtocolVersion(32);
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWaterfallCape, 0, 0});
    auto* cape = RegistryObject<WaterfallCapeRenderObject>(kWaterfallCape);
    ASSERT_NE(cape, nullptr);
    Record().m_itemGlideUsed = 1;
    Fly(40.0f);
    Frame(16);
    EXPECT_EQ(cape->m_pSurface, nullptr);
    EXPECT_TRUE(DrawsOf(ItemSheet(kWaterfallCape)).empty());
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), 34));

    SetServerProtocolVersion(33);
    Record().m_itemGlideUsed = 0;
    struct Case {
        const char* name;
        bool onGround;
        float v;
        uint32_t tick;
        std::vector<ItemCell> cells;
    };
    const Case cases[] = {
        {"standing, first column", true, 0.0f, 300000, {{2, 1}, {5, 1}}},
        {"standing, third column", true, 0.0f, 300400, {{4, 1}, {5, 1}}},
        {"falling slowly", false, 50.0f, 300600, {{2, 1}, {5, 1}}},
        {"falling fast", false, 51.0f, 300800, {{1, 5}, {5, 1}}},
    };
    for (const Case& c : cases) {
        if (c.onGround)
            Walk(c.v);
        else
            Fly(c.v);
        FrameAt(c.tick);
        std::vector<ItemCell> cells;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kWaterfallCape)))
            cells.push_back({row.cellX, row.cellY});
        // The shadow pass draws the same cells first.
        ASSERT_GE(cells.size(), 2u) << c.name;
        EXPECT_EQ(std::vector<ItemCell>(cells.end() - 2, cells.end()), c.cells) << c.name;
    }
    // The object's transform sits at the avatar, moved by its scaled render offset.
    EXPECT_FLOAT_EQ(cape->m_transform[6], cape->m_scale.x * d.m_renderOffset.x + d.m_pos.x);
    EXPECT_FLOAT_EQ(cape->m_transform[7], cape->m_scale.y * d.m_renderOffset.y + d.m_pos.y);
}

// Gliding down, the back slot runs the falling water (34) 9 above the avatar; on the ground it stops,
// and with it whatever the hand slot runs.
TEST_F(WaterfallCapeRenderObjectTest, FallingWaterRunsWhileGlidingDown)
{
    Wear({0, 0, 0, 0, 0, 0, kWaterfallCape, 0, 0});
    auto& cape = *RegistryObject<WaterfallCapeRenderObject>(kWaterfallCape);
    AvatarRenderData& d = Record();
    Fly(40.0f);
    d.m_itemGlideUsed = 1;
    Effects(cape);
    ASSERT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), 34));
    EXPECT_EQ(SlotEmitter(kSlotBack).m_vars.m_offset, (CL_Vec2<float>{0.0f, -9.0f}));
    d.m_itemGlideUsed = 0;
    d.m_jumpEffectTimer = 0.5f;
    Effects(cape);
    EXPECT_TRUE(IsRunningEffect(SlotEmitter(kSlotBack), 34));

    SlotEmitter(kSlotHand).Setup(35, d.m_pos, 0.0f, false);
    Walk(0.0f);
    Effects(cape);
    EXPECT_FALSE(SlotEmitter(kSlotBack).m_bActive);
    EXPECT_FALSE(SlotEmitter(kSlotHand).m_bActive);
}

// Punching with effect 79 starts the stream (35) on the hand slot from 3 beside the centre toward the
// aim point, its value the signed angle: straight up -90, straight down 90, level ahead 0.
TEST_F(WaterfallCapeRenderObjectTest, StreamAimsAtThePunchTarget)
{
    Wear({0, 0, 0, 0, 0, 0, kWaterfallCape, 0, 0});
    auto& cape = *RegistryObject<WaterfallCapeRenderObject>(kWaterfallCape);
    AvatarRenderData& d = Record();
    const CL_Vec2<float> from{d.m_rect.GetCenter().x + 3.0f, d.m_rect.GetCenter().y};
    struct Case {
        CL_Vec2<float> aim;
        float value;
    };
    const Case cases[] = {{{0.0f, -100.0f}, -90.0f}, {{0.0f, 80.0f}, 90.0f}, {{50.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        StopEmitter(SlotEmitter(kSlotHand));
        d.m_animState = kAnimPunch;
        d.m_punchEffectId = 79;
        d.m_targetPos = from + c.aim;
        Effects(cape);
        const ParticleEmitter& stream = SlotEmitter(kSlotHand);
        ASSERT_TRUE(IsRunningEffect(stream, 35));
        EXPECT_EQ(stream.m_vars.m_pos, from);
        EXPECT_EQ(stream.m_vars.m_targetPos, d.m_targetPos);
        EXPECT_NEAR(stream.m_vars.m_value, c.value, 0.01f);
    }
    StopEmitter(SlotEmitter(kSlotHand));
    d.m_punchEffectId = 80;
    Effects(cape);
    EXPECT_FALSE(SlotEmitter(kSlotHand).m_bActive);
}

// A cape worn under an item id without a record draws nothing and does not fail.
TEST_F(WaterfallCapeRenderObjectTest, CapeWithoutARecordDrawsNothing)
{
    Wear({0, 0, 0, 0, 0, 0, kWaterfallCape, 0, 0});
    Frame(16);
    auto& cape = *RegistryObject<WaterfallCapeRenderObject>(kWaterfallCape);
    LogDraws();
    cape.RenderBackBehind(100.0f, 150.0f, 65000, 0xFFFFFFFF, false);
    cape.RenderBackFront(100.0f, 150.0f, 65000, 0xFFFFFFFF, false);
    EXPECT_TRUE(m_log.m_frames.empty());
}

// Moving at (200, -10) sways the item by (-36, 3) (each -0.3 of the velocity, held within 36); the
// resting cell (4, 7) shows only while still.
TEST_F(WaterfallCapeRenderObjectTest, SwayingItemLeansAgainstTheMove)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWaterfallSway, 0, 0});
    auto& sway = *RegistryObject<WeirdRenderObject>(kWaterfallSway);
    d.m_onGround = 0;
    d.m_velocity = {200.0f, -10.0f};
    Frame(16);
    LogDraws();
    sway.RenderBackBehind(100.0f, 150.0f, kWaterfallSway, 0xFFFFFFFF, false);
    sway.RenderBackFront(100.0f, 150.0f, kWaterfallSway, 0xFFFFFFFF, false);
    const std::vector<ItemDrawRow> rows = DrawsOf(sway.m_pSurface);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cellY, 7);
    EXPECT_EQ(rows[0].at, (CL_Vec2<float>{64.0f, 153.0f}));
}

// Coming to rest on the ground, the item glows (eight copies around each drawn cell) for the first
// 1,999 ms; at 1 s of standing the glow is at its height, scale 1 + 0.0625, the first copy 1 right
// and 1 down. Moving again restarts the clock from 0 upward, and the glow shows once per stop.
TEST_F(WaterfallCapeRenderObjectTest, SwayingItemGlowsJustAfterComingToRest)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWaterfallSway, 0, 0});
    auto& sway = *RegistryObject<WeirdRenderObject>(kWaterfallSway);
    Walk(40.0f);
    Frame(250);
    EXPECT_EQ(d.m_weirdValue, 250);
    Walk(0.0f);
    std::vector<size_t> drawn;
    for (int frame = 1; frame <= 9; ++frame) {
        Frame(250);
        LogDraws();
        sway.RenderBackFront(100.0f, 150.0f, kWaterfallSway, 0xFFFFFFFF, false);
        drawn.push_back(SpritesOf(sway.m_pSurface).size());
        if (frame == 4) {
            EXPECT_EQ(d.m_weirdValue, -1000);
            const std::vector<ItemSpriteRow> sprites = SpritesOf(sway.m_pSurface);
            ASSERT_EQ(sprites.size(), 17u);
            EXPECT_NEAR(sprites[0].size.x, 1.0625f, 0.001f);
            EXPECT_NEAR(sprites[0].at.x, 101.0f, 0.001f);
            EXPECT_NEAR(sprites[0].at.y, 151.0f, 0.001f);
            EXPECT_EQ(sprites[8].size.x, 1.0f);
            EXPECT_EQ(sprites[8].at, (CL_Vec2<float>{100.0f, 150.0f}));
        }
    }
    // -250 .. -1750 glow; -2000 and beyond do not.
    EXPECT_EQ(drawn, (std::vector<size_t>{17, 17, 17, 17, 17, 17, 17, 1, 1}));
    Walk(40.0f);
    Frame(100);
    EXPECT_EQ(d.m_weirdValue, 100);
}

// Moving runs 75 on the back slot, value 180 facing right and 0 facing left, offset against the move
// and 7 down; standing still stops it.
TEST_F(WaterfallCapeRenderObjectTest, SwayingItemRunsItsEmitterWhileMoving)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kWaterfallSway, 0, 0});
    Walk(60.0f);
    Frame(16);
    const ParticleEmitter& e = SlotEmitter(kSlotBack);
    ASSERT_TRUE(IsRunningEffect(e, 75));
    EXPECT_FLOAT_EQ(e.m_vars.m_value, 180.0f);
    EXPECT_EQ(e.m_vars.m_offset, (CL_Vec2<float>{-18.0f, 7.0f}));
    d.m_facingLeft = 1;
    Walk(-300.0f);
    Frame(16);
    EXPECT_FLOAT_EQ(e.m_vars.m_value, 0.0f);
    EXPECT_EQ(e.m_vars.m_offset, (CL_Vec2<float>{36.0f, 7.0f}));
    Walk(0.0f);
    Frame(16);
    EXPECT_FALSE(e.m_bActive);
}

}  // namespace
