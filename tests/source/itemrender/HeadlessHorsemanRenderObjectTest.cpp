// The headless horseman's floating head on the lab's avatar: its lean while walking and its swing to
// rest after a stop, the motion record the frames keep, the head, glow and sleeping cells, and the
// emitters that follow the head.
#include "itemrender/HeadlessHorsemanRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemSpriteRow;
using HeadRecord = HeadlessHorsemanRenderObject::HeadRecord;

constexpr uint16_t kHorseman = 10166;

class HeadlessHorsemanRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HeadlessHorsemanRenderObjectTest() { AddItem(kHorseman, kSlotHat, 1, 1, "particles8.hxtex"); }
    AvatarRenderData& WearHead()
    {
        AvatarRenderData& d = Wear({kHorseman, 0, 0, 0, 0, 0, 0, 0, 0});
        d.m_walkSpeedRef = 400.0f;
        Frame();
        return d;
    }
    HeadlessHorsemanRenderObject* Head() { return RegistryObject<HeadlessHorsemanRenderObject>(kHorseman); }
};

// Walking leans the head 16 pixels and 30 degrees ahead at the reference speed (12 and 22.5 at half
// of it: 1 - (1 - 0.5)^2 = 0.75). After a stop at the reference speed it swings for 800 ms with a
// 533 ms period, decaying linearly: 133 ms in it is at its peak, 1 - 133/800 of 16 pixels and 30
// degrees back the other way; after a stop at a quarter of the speed it swings for 200 ms at a
// quarter of that.
TEST_F(HeadlessHorsemanRenderObjectTest, LeanWhileWalkingAndSwingAfterStopping)
{
    AvatarRenderData& d = WearHead();
    auto* horseman = Head();
    ASSERT_NE(horseman, nullptr);
    struct Case {
        const char* name;
        int32_t mode;
        float vx;
        float peak;
        int32_t restMS;
        bool facingLeft;
        float x;
        float tilt;
    };
    const Case cases[] = {
        {"walking at the reference speed", 1, 400, 400, 0, false, -16, -30},
        {"walking at half of it", 1, 200, 200, 0, false, -12, -22.5f},
        {"walking left at half of it", 1, -200, -200, 0, true, 12, 22.5f},
        {"swing peak after a full-speed stop", 0, 0, 400, 133, false, 16 * (1 - 133 / 800.0f),
         30 * (1 - 133 / 800.0f)},
        {"swing over after 800 ms", 0, 0, 400, 800, false, 0, 0},
        {"quarter-speed swing peak", 0, 0, 100, 133, false, 4 * (1 - 133 / 200.0f), 7.5f * (1 - 133 / 200.0f)},
        {"quarter-speed swing over after 200 ms", 0, 0, 100, 200, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadRecord head;
        head.m_mode = c.mode;
        head.m_peakVelocityX = c.peak;
        head.m_restMS = c.restMS;
        d.m_velocity.x = c.vx;
        d.m_facingLeft = c.facingLeft;
        CL_Vec2<float> offset;
        float tilt = 0.0f;
        horseman->GetHeadPose(d, head, offset, tilt);
        EXPECT_NEAR(offset.x, c.x, 1e-3f);
        EXPECT_NEAR(tilt, c.tilt, 1e-3f);
        if (c.mode == 1) {
            EXPECT_EQ(offset.y, -16.0f);
        } else {
            EXPECT_NEAR(offset.y, -17.0f + ItemClock::PulseGame(1000), 1e-4f) << "the rest bob";
        }
    }
}

// The frames keep the motion record: walking sets the peak speed, a turn replaces it at once even
// when slower, a stop counts the rest in frame time from 0; a second drawing in one tick counts
// nothing.
TEST_F(HeadlessHorsemanRenderObjectTest, FramesKeepTheMotionRecord)
{
    AvatarRenderData& d = WearHead();
    auto* horseman = Head();
    ASSERT_NE(horseman, nullptr);
    const HeadRecord& head = *horseman->GetHeadRecord(&d);
    struct Step {
        const char* name;
        float vx;
        int32_t mode;
        float peak;
        // -1: not counted while moving.
        int32_t restMS;
    };
    const Step steps[] = {
        {"starts walking", 300, 1, 0, -1}, {"walking", 300, 1, 300, -1}, {"slower", 100, 1, 300, -1},
        {"turned", -100, 1, -100, -1},     {"stopped", 0, 0, -100, 0},   {"at rest", 0, 0, -100, 16},
        {"still at rest", 0, 0, -100, 32},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Walk(step.vx);
        Frame(16);
        EXPECT_EQ(head.m_mode, step.mode);
        EXPECT_EQ(head.m_peakVelocityX, step.peak);
        if (step.restMS >= 0) {
            EXPECT_EQ(head.m_restMS, step.restMS);
        }
    }
    Draw();
    EXPECT_EQ(head.m_restMS, 32) << "same tick";
}

// The head cell and its glow at the pose's point (offsets scaled by the vertical scale), tilted and
// bottom-centred, in the layer colour; without one the head is white and its glow pulses. A sleeping
// avatar shows the sleeping head alone; a small copy of the avatar leaves the head's point alone.
TEST_F(HeadlessHorsemanRenderObjectTest, HeadGlowAndSleepingHead)
{
    AvatarRenderData& d = WearHead();
    auto* horseman = Head();
    ASSERT_NE(horseman, nullptr);
    const HeadRecord& head = *horseman->GetHeadRecord(&d);
    Walk(400.0f);
    Frame(16);
    const std::vector<ItemSpriteRow> drawn = SpritesOf(horseman->m_headSurface);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ((ItemCell{drawn[0].cellX, drawn[0].cellY}), (ItemCell{0, 15}));
    EXPECT_EQ((ItemCell{drawn[1].cellX, drawn[1].cellY}), (ItemCell{1, 15}));
    for (const ItemSpriteRow& cell : drawn) {
        EXPECT_EQ(cell.at, head.m_headPos);
        EXPECT_FLOAT_EQ(cell.rotation, -30.0f);
        EXPECT_EQ(cell.alignment, 2u);
    }
    EXPECT_EQ(drawn[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[1].color, 0xFFFFFFFFu);

    struct ColorCase {
        uint32_t layer;
        uint32_t glow;
    };
    const uint32_t pulse = static_cast<uint32_t>(std::ceil((ItemClock::PulseSystem(2000) + 1.0f) * 127.5f));
    for (const ColorCase& c : {ColorCase{0x405060FF, 0x405060FF}, ColorCase{0, 0xFFFFFF00u | pulse}}) {
        SCOPED_TRACE(c.layer);
        LogDraws();
        horseman->RenderHat(100.0f, 130.0f, kHorseman, c.layer, false);
        const std::vector<ItemSpriteRow> cells = SpritesOf(horseman->m_headSurface);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0].color, c.layer == 0 ? 0xFFFFFFFFu : c.layer);
        EXPECT_EQ(cells[1].color, c.glow);
    }

    const CL_Vec2<float> kept = head.m_headPos;
    d.m_drawnAsPet = 1;
    LogDraws();
    horseman->RenderHat(10.0f, 20.0f, kHorseman, 0, false);
    EXPECT_EQ(head.m_headPos, kept);
    d.m_drawnAsPet = 0;

    d.m_animState = kAnimSleep;
    LogDraws();
    horseman->RenderHat(100.0f, 130.0f, kHorseman, 0, false);
    EXPECT_TRUE(SpritesOf(horseman->m_headSurface).empty());
    const std::vector<ItemSpriteRow> sleeping = SpritesOf(horseman->m_sleepSurface);
    ASSERT_EQ(sleeping.size(), 1u);
    EXPECT_EQ((ItemCell{sleeping[0].cellX, sleeping[0].cellY}), (ItemCell{12, 1}));
}

// The trail (501), glow (500) and ground (502) emitters start on the first frame and follow the head
// after: the trail 2 pixels ahead of it with its own offset, the glow 8 above it, the
// ground at the avatar with random bursts at rest and every 0.1 s while moving. A slot another
// effect took is left to it; sleeping stops them all.
TEST_F(HeadlessHorsemanRenderObjectTest, EmittersFollowTheHead)
{
    AvatarRenderData& d = WearHead();
    auto* horseman = Head();
    ASSERT_NE(horseman, nullptr);
    HeadRecord& head = *horseman->GetHeadRecord(&d);
    Walk(0.0f);
    Frame(16);
    Frame(16);
    ParticleEmitter* trail = m_particles.GetEmitter(head.m_trailSlot);
    ParticleEmitter* glow = m_particles.GetEmitter(head.m_glowSlot);
    ParticleEmitter* ground = m_particles.GetEmitter(head.m_groundSlot);
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(trail->m_vars.m_effectType, 501);
    EXPECT_EQ(glow->m_vars.m_effectType, 500);
    EXPECT_EQ(ground->m_vars.m_effectType, 502);
    Update(16);
    EXPECT_EQ(trail->m_vars.m_pos, head.m_headPos + CL_Vec2<float>(2, 0));
    EXPECT_EQ(trail->m_vars.m_offset, (CL_Vec2<float>{5.5f, 0}));
    EXPECT_EQ(glow->m_vars.m_offset, (CL_Vec2<float>{0, -8}));
    EXPECT_EQ(ground->m_vars.m_pos, d.m_pos);
    EXPECT_TRUE(ground->m_vars.m_bRandomInterval);
    EXPECT_EQ(ground->m_vars.m_interval, 0.0f);
    Walk(200.0f);
    Frame(16);
    Update(16);
    EXPECT_FALSE(ground->m_vars.m_bRandomInterval);
    EXPECT_FLOAT_EQ(ground->m_vars.m_interval, 0.1f);

    const int32_t taken = head.m_trailSlot.m_slot;
    trail->Setup(700, {0, 0}, 0.0f, false);
    Update(16);
    EXPECT_EQ(m_particles.GetEmitter(taken)->m_vars.m_effectType, 700) << "left to its new owner";
    EXPECT_NE(head.m_trailSlot.m_slot, taken);
    EXPECT_EQ(RunningEmitters(501).size(), 1u);

    d.m_animState = kAnimSleep;
    horseman->UpdateEffects(&d, false, false, false, false);
    for (int32_t effect : {500, 501, 502})
        EXPECT_TRUE(RunningEmitters(effect).empty()) << effect;
    EXPECT_EQ(head.m_trailSlot.m_slot, -1);
    EXPECT_EQ(m_particles.GetEmitter(taken)->m_vars.m_effectType, 700);
}

}  // namespace
