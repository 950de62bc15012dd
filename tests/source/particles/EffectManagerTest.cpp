// Item icons flying between avatars, points and the HUD: the six ways to start one, their flight,
// arrival and the 2.5 s limit on one clock.
#include "source/particles/EffectManager.h"
#include "source/particles/EffectManagerHost.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/particles/FixedParticleClock.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Plays the game's side towards the manager and answers from fixed values, so expected positions
// and scales can be worked out by hand. Tests change its public fields to make an avatar leave or
// the item table vanish, then read back what the manager released or drew.
class FakeEffectHost final : public IEffectManagerHost {
public:
    bool GetAvatarCentre(int32_t netId, CL_Vec2<float>& centre) const override
    {
        // An id missing from the map gives false and leaves centre as it was, which is how a test
        // makes an avatar be gone.
        const auto found = m_avatars.find(netId);
        if (found == m_avatars.end())
            return false;
        centre = found->second;
        return true;
    }
    bool HasItemTable() const override { return m_hasItems; }
    // Item 112 serves as the gem and item 9 as the one drawn at full scale; other ids, such as 3,
    // have type 0.
    int32_t GetItemType(int32_t itemId) const override { return itemId == 112 ? 4 : itemId == 9 ? 19 : 0; }
    // The shift of 100 keeps world and screen coordinates apart: a pickup at world x 600 must be
    // held at 500, so a skipped or doubled conversion shows.
    CL_Vec2<float> WorldToScreen(CL_Vec2<float> world) const override { return world - CL_Vec2<float>{100.0f, 0.0f}; }
    float GetCameraZoom() const override { return 2.0f; }
    CL_Vec2<float> GetScreenSize() const override { return {1024.0f, 768.0f}; }
    CL_Vec2<float> GetGemsCounterPoint() const override { return {900.0f, 20.0f}; }
    float GetHudIconScale() const override { return 1.0f; }
    void ReleaseGemsHold() override { ++m_gemReleases; }
    void DrawItemIcon(int32_t itemId, CL_Vec2<float> screenPos, float scale, uint32_t color, int32_t count) override
    {
        m_icons.push_back({itemId, screenPos, scale, color, count});
    }

    struct Icon {
        int32_t itemId;
        CL_Vec2<float> pos;
        float scale;
        uint32_t color;
        int32_t count;
    };
    std::map<int32_t, CL_Vec2<float>> m_avatars{{5, {50.0f, 50.0f}}, {7, {300.0f, 50.0f}}};
    bool m_hasItems = true;
    int32_t m_gemReleases = 0;
    std::vector<Icon> m_icons;
};

class EffectManagerTest : public testsupport::HeadlessTest {
protected:
    void RunFrames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            // The clock moves first, so that each update already sees the new frame's time.
            m_clock.Step();
            m_effects.Update();
        }
    }

    FakeEffectHost m_host;
    testsupport::FixedParticleClock m_clock{20};
    // Takes the addresses of the host and the clock, so it stays declared after them: built last,
    // destroyed first.
    EffectManager m_effects{&m_host, &m_clock};
};

TEST_F(EffectManagerTest, AvatarToAvatarFliesToTheReceiverAndEndsThere)
{
    m_effects.AddAvatarToAvatar(3, 2, 5, 7);
    ASSERT_EQ(m_effects.GetEffects().size(), 1u);
    const ItemEffect& effect = m_effects.GetEffects().front();
    EXPECT_EQ(effect.m_mode, 1);
    EXPECT_EQ(effect.m_netID, 7);
    EXPECT_EQ(effect.m_pos, CL_Vec2<float>(50.0f, 50.0f));
    EXPECT_EQ(effect.m_velocity, CL_Vec2<float>(0.0f, -40.0f));
    int32_t frames = 0;
    // The cap of 200 ends the loop even if the icon never arrives. At 20 ms a frame the 2.5 s
    // limit falls on frame 125, so a smaller count proves an arrival. The effect reference must
    // not be read after this loop, because its element is gone by then.
    while (!m_effects.GetEffects().empty() && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_LT(frames, 125);  // arrived before the time limit
}

TEST_F(EffectManagerTest, MissingAvatarsOrItemsCreateNothing)
{
    // Avatar 8 is not in the host's map, so it is missing once as receiver and once as giver.
    // Avatar 5 exists, which leaves the absent item table as the only reason for the third call to
    // make nothing.
    m_effects.AddAvatarToAvatar(3, 1, 5, 8);
    EXPECT_TRUE(Logged("Well, one of them is gone, forget it"));
    m_effects.AddAvatarToPoint(3, 1, 8, {0.0f, 0.0f});
    m_host.m_hasItems = false;
    m_effects.AddPointToAvatar(3, 1, {0.0f, 0.0f}, 5);
    EXPECT_TRUE(Logged("Unknown item error"));
    EXPECT_TRUE(m_effects.GetEffects().empty());
}

TEST_F(EffectManagerTest, AnEffectWhoseAvatarLeavesEndsOnTheNextUpdate)
{
    m_effects.AddPointToAvatar(3, 1, {0.0f, 400.0f}, 5);
    m_host.m_avatars.erase(5);
    RunFrames(1);
    EXPECT_TRUE(m_effects.GetEffects().empty());
}

TEST_F(EffectManagerTest, PickupsKickAwayFirstAndGemsFlyToTheCounter)
{
    m_effects.AddPickupEffect(112, 5, {600.0f, 400.0f});
    m_effects.AddPickupEffect(3, 1, {600.0f, 400.0f});
    const ItemEffect& gem = m_effects.GetEffects().front();
    const ItemEffect& other = m_effects.GetEffects().back();
    EXPECT_EQ(gem.m_target, CL_Vec2<float>(900.0f, 20.0f));
    EXPECT_EQ(other.m_target, CL_Vec2<float>(512.0f, 768.0f));
    EXPECT_EQ(gem.m_pos, CL_Vec2<float>(500.0f, 400.0f));
    EXPECT_FLOAT_EQ(other.m_scale, 1.0f);  // zoom 2 x item scale 0.5
    // A kick of 17 to 25 along -(n + jitter): never at rest.
    EXPECT_GT(gem.m_velocity.Length(), 0.0f);
}

TEST_F(EffectManagerTest, EveryEffectIsGoneAfterTwoAndAHalfSecondsAndAGemReleasesTheCounter)
{
    // The targets are too far off to be reached, so only the time limit can end these two: 124
    // frames are 2.48 s and frame 125 makes 2.5 s. Both end together, yet one release is expected,
    // since only item 112 is a gem.
    m_effects.AddPointToPoint(112, 1, {0.0f, 0.0f}, {100000.0f, 0.0f});
    m_effects.AddPointToPoint(3, 1, {0.0f, 0.0f}, {100000.0f, 0.0f});
    m_clock.SetPaused(true);  // the limit runs on the system clock, paused or not
    RunFrames(124);
    EXPECT_EQ(m_effects.GetEffects().size(), 2u);
    RunFrames(1);
    EXPECT_TRUE(m_effects.GetEffects().empty());
    EXPECT_EQ(m_host.m_gemReleases, 1);
}

TEST_F(EffectManagerTest, PointToPointStartsAtRestAndIsDrawnCentredAndFaded)
{
    m_effects.AddPointToPoint(9, 3, {200.0f, 100.0f}, {400.0f, 100.0f});
    const ItemEffect& effect = m_effects.GetEffects().front();
    EXPECT_EQ(effect.m_velocity, CL_Vec2<float>(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(effect.m_accel, 0.1f);
    EXPECT_FLOAT_EQ(effect.m_scale, 1.0f);  // item type 19
    m_effects.Render();
    ASSERT_EQ(m_host.m_icons.size(), 1u);
    EXPECT_EQ(m_host.m_icons[0].pos, CL_Vec2<float>(84.0f, 84.0f));  // (200, 100) - 16, to the screen
    // Item scale 1.0 times the camera zoom of 2.
    EXPECT_FLOAT_EQ(m_host.m_icons[0].scale, 2.0f);
    EXPECT_EQ(m_host.m_icons[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(m_host.m_icons[0].count, 3);
    RunFrames(1);
    // The target lies level with the start, so the push goes along x: 0.16 times 3 is 0.48 after
    // one frame.
    EXPECT_NEAR(effect.m_velocity.x, 0.16f * 3.0f, 1e-5f);
}

TEST_F(EffectManagerTest, WithoutAHostNothingIsMade)
{
    EffectManager bare(nullptr, &m_clock);
    bare.AddPointToPoint(3, 1, {0.0f, 0.0f}, {1.0f, 1.0f});
    bare.Update();
    bare.Render();
    EXPECT_TRUE(bare.GetEffects().empty());
}

}  // namespace
