// The newcomer's walk through the demo world START as the run command serves it, with the keys a
// player uses: from the spawn, the right arrow held and the up arrow tapped to hop, to the world's
// right edge, then back past the spawn to its left edge, and back to the spawn. Every hole, pond and
// pit on the way has a way out: the walk reaches each edge within a bound of game time.
#include "platform/window/WindowMessage.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A hop every so often, the up arrow held for part of it, as a player hops along a bumpy road.
constexpr uint32_t kHopEveryMs = 600;
constexpr uint32_t kHopHeldMs = 300;
constexpr uint32_t kArrowAgainMs = 5000;
// Walking speed is 250 pixels a second: a world's width takes eight seconds; hops and climbs take
// more, a trap forever.
constexpr uint32_t kLegLimitMs = 30000;

class DemoWorldWalkTest : public testsupport::ShellClientTest {
protected:
    NetAvatar* Player() { return GetGameLogic() ? GetGameLogic()->GetLocalPlayer() : nullptr; }

    // Holds the arrow towards `targetX` (hopping) until the player's box reaches it.
    ::testing::AssertionResult WalkTo(float targetX, const char* what)
    {
        NetAvatar* player = Player();
        if (!player)
            return ::testing::AssertionFailure() << "no local player";
        const bool right = targetX > player->m_pos.x;
        const uint32_t arrow = right ? platform::window::kVkRight : platform::window::kVkLeft;
        const auto reached = [&] { return right ? player->m_pos.x >= targetX : player->m_pos.x <= targetX; };
        m_window.KeyDown(arrow);
        bool hopping = false;
        uint32_t walked = 0;
        for (; walked < kLegLimitMs && !reached(); walked += kSlowFrameMs) {
            // The arrow pressed anew now and then, as a player does: a key held too long counts for
            // nothing.
            if (walked % kArrowAgainMs < kSlowFrameMs) {
                m_window.KeyUp(arrow);
                m_window.KeyDown(arrow);
            }
            const bool hop = walked % kHopEveryMs < kHopHeldMs;
            if (hop != hopping) {
                hop ? m_window.KeyDown(platform::window::kVkUp) : m_window.KeyUp(platform::window::kVkUp);
                hopping = hop;
            }
            Frame(kSlowFrameMs);
        }
        if (hopping)
            m_window.KeyUp(platform::window::kVkUp);
        m_window.KeyUp(arrow);
        Frame(kSlowFrameMs);
        if (reached())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "walking " << (right ? "right" : "left") << " to " << what << ", the player stayed at tile ("
               << static_cast<int>(player->m_pos.x) / testsupport::kDemoTileSize << ", "
               << static_cast<int>(player->m_pos.y) / testsupport::kDemoTileSize << ") for " << kLegLimitMs / 1000
               << " s";
    }
};

TEST_F(DemoWorldWalkTest, FromTheSpawnToEachEdgeAndBack)
{
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(1000, kSlowFrameMs);
    constexpr float kRightEdge = static_cast<float>((testsupport::kDemoWorldWidth - 1) * testsupport::kDemoTileSize);
    constexpr float kLeftEdge = static_cast<float>(testsupport::kDemoTileSize / 2);
    EXPECT_TRUE(WalkTo(kRightEdge, "the right edge"));
    EXPECT_TRUE(WalkTo(kLeftEdge, "the left edge"));
    EXPECT_TRUE(WalkTo(testsupport::kDemoSpawnX, "the spawn"));
}

}  // namespace
