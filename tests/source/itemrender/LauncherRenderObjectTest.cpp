// The launchers, the zodiac ring and the yin-yang pendant worn by the lab's avatar.
#include "itemrender/LauncherRenderObject.h"
#include "itemrender/ZoadiacRingRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using testsupport::ItemDrawRow;
using testsupport::ItemSpriteRow;

constexpr uint16_t kLauncher = 10442;
constexpr uint16_t kTurningLauncher = 10800;
constexpr uint16_t kZodiacRing = 11158;
constexpr uint16_t kYinYangPendant = 10132;
constexpr uint16_t kRingDeviceShirt = 10048;

class LauncherRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    LauncherRenderObjectTest()
    {
        AddItem(kLauncher, kSlotHand, 2, 1, "particles7.hxtex");
        AddItem(kTurningLauncher, kSlotHand, 3, 1, "particles7.hxtex");
        AddItem(kZodiacRing, kSlotHand, 1, 1, "particles9.hxtex");
        AddItem(kYinYangPendant, kSlotChest);
        AddItem(kRingDeviceShirt, kSlotShirt);
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    // The emitters of `effect` started in this frame's update and drawing (their clock has not run).
    size_t StartedNow(int32_t effect)
    {
        size_t count = 0;
        for (const ParticleEmitter* emitter : RunningEmitters(effect))
            count += emitter->m_vars.m_elapsed == 0.0f ? 1 : 0;
        return count;
    }
    // The front arm's turn in the last drawing.
    float ArmTurn() const
    {
        const std::vector<ItemSpriteRow> arms = SpritesOf(m_renderer->m_pPlayerArm);
        return arms.empty() ? 999.0f : arms.back().rotation;
    }
};

TEST_F(LauncherRenderObjectTest, LaunchersAreMadeForTheirTwoIdsOnly)
{
    const std::unique_ptr<AvatarRenderObject> plain(CreateLauncherRenderObject(kLauncher));
    const std::unique_ptr<AvatarRenderObject> turning(CreateLauncherRenderObject(kTurningLauncher));
    ASSERT_NE(dynamic_cast<LauncherRenderObject*>(plain.get()), nullptr);
    ASSERT_NE(dynamic_cast<LauncherRenderObject*>(turning.get()), nullptr);
    EXPECT_EQ(dynamic_cast<LauncherRenderObject&>(*plain).m_variant, 0);
    EXPECT_EQ(dynamic_cast<LauncherRenderObject&>(*turning).m_variant, 1);
    EXPECT_EQ(CreateLauncherRenderObject(10443), nullptr);
}

// Aiming (back arm -30, front arm 0 .. within the pose) the launcher's arm is held level; with the
// back arm at -20 exactly it keeps the avatar's front arm. Punching, the turning launcher's arm is
// upside down and its launcher 12 higher than the plain one's, whose arm is level. The drawing
// leaves the avatar's own arm angle as it was.
TEST_F(LauncherRenderObjectTest, LauncherArmFollowsTheAimAndThePunch)
{
    struct Case {
        const char* name;
        uint16_t item;
        uint8_t animState;
        float backArm;
        float frontArm;
        float turn;
    };
    const Case cases[] = {
        {"aiming", kLauncher, kAnimStand, -30.0f, 10.0f, 0.0f},
        {"back arm at the pose's edge", kLauncher, kAnimStand, -20.0f, 10.0f, 10.0f},
        {"punching, plain", kLauncher, kAnimPunch, 0.0f, 30.0f, 0.0f},
        {"punching, turning", kTurningLauncher, kAnimPunch, 0.0f, 30.0f, -180.0f},
    };
    std::vector<float> launcherY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, c.item, 0, 0, 0});
        Walk(0.0f);
        Frame(16);
        auto& launcher = *RegistryObject<LauncherRenderObject>(c.item);
        d.m_animState = c.animState;
        d.m_backArmAngle = c.backArm;
        d.m_frontArmAngle = c.frontArm;
        d.m_scale = {1.0f, 1.0f};
        LogDraws();
        launcher.RenderHandItem(100.0f, 150.0f, 0.0f, c.item, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
        EXPECT_FLOAT_EQ(ArmTurn(), c.turn);
        EXPECT_FLOAT_EQ(d.m_frontArmAngle, c.frontArm);
        const std::vector<ItemDrawRow> held = DrawsOf(launcher.m_pSurface);
        ASSERT_FALSE(held.empty());
        launcherY.push_back(held.back().at.y);
    }
    EXPECT_FLOAT_EQ(launcherY[3], launcherY[2] - 12.0f);
}

// The ring turns by the game timer's step (1 degree a 20 ms frame), four times as fast while
// punching, and not while the game timer is paused. A tile figure shows it still, 7 ahead and 7 up.
TEST_F(LauncherRenderObjectTest, ZodiacRingSpinsWithTheGameTimer)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kZodiacRing, 0, 0, 0});
    Walk(0.0f);
    Frame(20);
    auto& ring = *RegistryObject<ZoadiacRingRenderObject>(kZodiacRing);
    auto turn = [&] {
        ring.RenderHandItem(100.0f, 150.0f, 0.0f, kZodiacRing, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
        return ring.GetState(&d)->m_ringAngle;
    };
    const float start = turn();
    EXPECT_NEAR(turn(), start + 1.0f, 0.001f);
    d.m_animState = kAnimPunch;
    EXPECT_NEAR(turn(), start + 5.0f, 0.001f);
    d.m_animState = kAnimStand;
    // Paused: the active tick is the system timer's, the game tick holds.
    m_host.nowTick += 1000;
    m_host.systemTick += 1000;
    EXPECT_NEAR(turn(), start + 5.0f, 0.001f);
    m_host.gameTick = m_host.nowTick;

    m_renderer->AddRenderMode(5);
    LogDraws();
    ring.RenderHandItem(100.0f, 150.0f, 0.0f, kZodiacRing, 0xFFFFFFFF, 0xFFFFFFFF, false, 0);
    m_renderer->RemoveRenderMode(5);
    testsupport::ExpectSprites(SpritesOf(ring.m_pRingSurface),
                               {{13, 6, {93, 143}, ring.m_scale * 0.6f, 1, 0xFFFFFFFF, 0.0f, {}, false}});
}

// The two hand emitters (861, 863) run while the ring is active, 863 with value 1; the device shirt
// switches them off.
TEST_F(LauncherRenderObjectTest, ZodiacRingRunsTwoEmittersAtTheHand)
{
    Wear({0, 0, 0, 0, 0, kZodiacRing, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    ASSERT_EQ(Running(861), 1u);
    ASSERT_EQ(Running(863), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(863)[0]->m_vars.m_value, 1.0f);
    EXPECT_EQ(RunningEmitters(861)[0]->m_vars.m_pos, RunningEmitters(863)[0]->m_vars.m_pos);
    ChangeClothes({0, kRingDeviceShirt, 0, 0, 0, kZodiacRing, 0, 0, 0});
    Frame(16);
    EXPECT_EQ(Running(861), 0u);
    EXPECT_EQ(Running(863), 0u);
}

// At 250 ms frames a timer that has reached its interval starts the emitter in the next frame: at
// rest a 481 every fifth frame (0.8 s) and a 480 every sixth (1.2 s); moving, a 481 every second
// frame (0.2 s) and a 480 every third (0.3 s), with half the life.
TEST_F(LauncherRenderObjectTest, PendantStartsItsEmittersOnTimers)
{
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kYinYangPendant});
    auto frames = [&](int count, std::vector<int>& a, std::vector<int>& b) {
        for (int frame = 1; frame <= count; ++frame) {
            Update(250);
            Draw();
            if (StartedNow(481) > 0)
                a.push_back(frame);
            if (StartedNow(480) > 0)
                b.push_back(frame);
            m_particles.Update();
        }
    };
    Walk(0.0f);
    std::vector<int> restA;
    std::vector<int> restB;
    frames(12, restA, restB);
    EXPECT_EQ(restA, (std::vector<int>{5, 10}));
    EXPECT_EQ(restB, (std::vector<int>{6, 12}));

    const int32_t probe = m_particles.StartEmitter(481, {0.0f, 0.0f}, 0.0f, false);
    const float fullLife = m_particles.GetEmitter(probe)->m_vars.m_lifetime;
    m_particles.GetEmitter(probe)->Stop();
    Walk(60.0f);
    std::vector<int> movingA;
    std::vector<int> movingB;
    bool halved = false;
    for (int frame = 1; frame <= 6; ++frame) {
        Update(250);
        Draw();
        if (StartedNow(481) > 0) {
            movingA.push_back(frame);
            for (const ParticleEmitter* e : RunningEmitters(481)) {
                if (e->m_vars.m_elapsed == 0.0f)
                    halved = e->m_vars.m_lifetime == fullLife * 0.5f;
            }
        }
        if (StartedNow(480) > 0)
            movingB.push_back(frame);
        m_particles.Update();
    }
    // Both timers carry their count from the rest over: 481 had 0.5 s and starts at once.
    EXPECT_EQ(movingA, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(movingB, (std::vector<int>{3, 6}));
    EXPECT_TRUE(halved);
}

}  // namespace
