// The neon party cape worn by the lab's avatar: its cells by motion on the cape's own grid of the
// shared sheet, the items it never draws for, and its three emitters.
#include "itemrender/NeonPartyCapeRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNeonCape = 11300;
// Item flag: the item has a part drawn in front of the body.
constexpr uint16_t kNeonCapeFrontFlag = 0x2000;

class NeonPartyCapeRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NeonPartyCapeRenderObjectTest() { AddItem(kNeonCape, kSlotBack).flags = kNeonCapeFrontFlag; }

    NeonPartyCapeRenderObject& WearCape()
    {
        Wear({0, 0, 0, 0, 0, 0, kNeonCape, 0, 0});
        Frame();
        auto* cape = RegistryObject<NeonPartyCapeRenderObject>(kNeonCape);
        EXPECT_NE(cape, nullptr);
        return *cape;
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    void Effects(NeonPartyCapeRenderObject& cape) { cape.UpdateEffects(&Record(), false, false, false, false); }
};

// Walking, rising, falling and resting each pick a back cell (drawn behind) and a front cell, 16
// pixels below the layer point; at rest the cells flutter through columns 5 to 11 every 100 ms. The
// cells are cut 32 x 32 from a sheet whose own grid (64 x 64) the other users keep.
TEST_F(NeonPartyCapeRenderObjectTest, CellsFollowTheMotionOnTheCapesOwnGrid)
{
    NeonPartyCapeRenderObject& cape = WearCape();
    AvatarRenderData& d = Record();
    ASSERT_EQ(cape.m_pSurface->GetFrameWidth(), 64.0f);
    const int32_t rest = 5 + static_cast<int32_t>(ItemClock::Now() / 100 % 7);
    struct Case {
        const char* name;
        uint8_t onGround;
        CL_Vec2<float> velocity;
        CL_Vec2<int32_t> back;
        CL_Vec2<int32_t> front;
    };
    const Case cases[] = {
        {"walking", 1, {60.0f, 0.0f}, {1, 2}, {0, 2}},
        {"walking left", 1, {-0.1f, 0.0f}, {1, 2}, {0, 2}},
        {"barely moving", 1, {0.05f, 0.0f}, {rest, 1}, {rest, 0}},
        {"rising", 0, {60.0f, -40.0f}, {1, 1}, {0, 1}},
        {"falling", 0, {0.0f, 40.0f}, {3, 1}, {2, 1}},
        {"hanging in the air", 0, {60.0f, 0.05f}, {rest, 1}, {rest, 0}},
        {"standing", 1, {0.0f, 0.0f}, {rest, 1}, {rest, 0}},
    };
    for (const Case& c : cases) {
        d.m_onGround = c.onGround;
        d.m_velocity = c.velocity;
        cape.Update();
        LogDraws();
        cape.RenderBackBehind(100.0f, 150.0f, kNeonCape, 0xFFFFFFFF, false);
        cape.RenderFront(100.0f, 150.0f, 0);
        EXPECT_EQ(DrawsOf(cape.m_pSurface), (std::vector<ItemDrawRow>{{c.back.x, c.back.y, {100, 166}, 0xFFFFFFFF, false},
                                                                      {c.front.x, c.front.y, {100, 166}, 0xFFFFFFFF, false}}))
            << c.name;
        for (const testsupport::RecordedFrame& f : m_log.m_frames) {
            if (f.frame.sheet == cape.m_pSurface) {
                EXPECT_EQ(f.cellSize, CL_Vec2<float>(32.0f, 32.0f)) << c.name;
            }
        }
    }
    EXPECT_EQ(cape.m_pSurface->GetFrameWidth(), 64.0f);
    EXPECT_EQ(cape.m_pSurface->GetFrameHeight(), 64.0f);
}

// Items 0 and 9088 and an invisible wearer draw no cape; the back layer's front pass draws the front
// part only while the avatar shows its plain form.
TEST_F(NeonPartyCapeRenderObjectTest, SomeItemsAndInvisibleWearersDrawNothing)
{
    NeonPartyCapeRenderObject& cape = WearCape();
    AvatarRenderData& d = Record();
    for (int32_t item : {0, 9088}) {
        LogDraws();
        cape.RenderBackBehind(100.0f, 150.0f, item, 0xFFFFFFFF, false);
        EXPECT_TRUE(DrawsOf(cape.m_pSurface).empty()) << item;
    }
    LogDraws();
    cape.RenderBackFront(100.0f, 150.0f, kNeonCape, 0xFFFFFFFF, false);
    EXPECT_TRUE(DrawsOf(cape.m_pSurface).empty());
    d.m_ownerStateFlags |= 0x10000;
    cape.RenderBackFront(100.0f, 150.0f, kNeonCape, 0xFFFFFFFF, false);
    EXPECT_EQ(DrawsOf(cape.m_pSurface).size(), 1u);
    d.m_ownerStateFlags = 0x4;
    LogDraws();
    cape.RenderBackBehind(100.0f, 150.0f, kNeonCape, 0xFFFFFFFF, false);
    cape.RenderFront(100.0f, 150.0f, 0);
    EXPECT_TRUE(DrawsOf(cape.m_pSurface).empty());
}

// The move emitter runs while the avatar walks, with one of three spark cells of row 2 and at the
// body's height; the trails start at a double jump, keep running in the air and stop on landing.
// Dying, sleeping or a disguise stop all three; walking again restarts the move emitter alone.
TEST_F(NeonPartyCapeRenderObjectTest, EmittersFollowWalkingAndDoubleJumps)
{
    NeonPartyCapeRenderObject& cape = WearCape();
    AvatarRenderData& d = Record();
    const auto running = [this] {
        return std::vector<size_t>{Running(NeonPartyCapeRenderObject::kMoveEffect),
                                   Running(NeonPartyCapeRenderObject::kTrailEffect1),
                                   Running(NeonPartyCapeRenderObject::kTrailEffect2)};
    };
    d.m_onGround = 1;
    d.m_velocity = {60.0f, 0.0f};
    Effects(cape);
    ASSERT_EQ(running(), (std::vector<size_t>{1, 0, 0}));
    const ParticleEmitterVars& sparks = RunningEmitters(NeonPartyCapeRenderObject::kMoveEffect)[0]->m_vars;
    const int32_t columns[] = {0, 5, 10};
    EXPECT_EQ(sparks.m_cell, CL_Vec2<int>(columns[ItemClock::Now() % 3], 2));
    EXPECT_TRUE(sparks.m_bEndless);
    EXPECT_EQ(sparks.m_pos, d.m_pos + CL_Vec2<float>(0.0f, d.GetBodyYOffset(true) + 4.0f));

    d.m_onGround = 0;
    d.m_velocity = {0.0f, -40.0f};
    d.m_animState = kAnimAir;
    Owner().m_bItemJump = true;
    Effects(cape);
    EXPECT_EQ(running(), (std::vector<size_t>{0, 1, 1}));
    Owner().m_bItemJump = false;
    Effects(cape);
    EXPECT_EQ(running(), (std::vector<size_t>{0, 1, 1}));
    d.m_onGround = 1;
    d.m_animState = kAnimStand;
    Effects(cape);
    EXPECT_EQ(running(), (std::vector<size_t>{0, 0, 0}));

    struct Hide {
        const char* name;
        void (*apply)(AvatarRenderData& d);
    };
    const Hide hides[] = {
        {"dying", [](AvatarRenderData& r) { r.m_animState = kAnimDying; }},
        {"sleeping", [](AvatarRenderData& r) { r.m_animState = kAnimSleep; }},
        {"disguised", [](AvatarRenderData& r) { r.m_isDisguised = 1; }},
    };
    for (const Hide& hide : hides) {
        d.m_onGround = 0;
        d.m_velocity = {60.0f, 0.0f};
        d.m_animState = kAnimAir;
        Owner().m_bItemJump = true;
        Effects(cape);
        ASSERT_EQ(running(), (std::vector<size_t>{1, 1, 1})) << hide.name;
        hide.apply(d);
        Effects(cape);
        EXPECT_EQ(running(), (std::vector<size_t>{0, 0, 0})) << hide.name;
        d.m_isDisguised = 0;
    }
    Owner().m_bItemJump = false;
    d.m_animState = kAnimStand;
    Effects(cape);
    EXPECT_EQ(running(), (std::vector<size_t>{1, 0, 0}));
}

}  // namespace
