// The ad-channel manager's texture pipeline while the ad kit's callbacks arrive on other threads: frames, new
// content and impressions reported from four threads while the game thread runs its texture passes and asks for
// channels. ThreadSanitizer runs it too (tools/tsan.sh), which is why its program holds no more of the game.
#include "platform/render/RenderKit.h"
#include "source/store/AdChannelManager.h"
#include "source/world/WorldClock.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/TestRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class AdPipelineThreadsTest : public testsupport::HeadlessTest {
protected:
    AdPipelineThreadsTest() { SetWorldClockSource({nullptr, [] { return int64_t{1700000000}; }}); }
    ~AdPipelineThreadsTest() override { SetWorldClockSource({}); }

    platform::ads::RecordingAdKit& Kit() { return m_quietAdKit.Kit(); }

    // The "texture"/"info" message of content of that size on a kit channel.
    static std::string InfoMessage(int32_t channel, int32_t token, int32_t width, int32_t height)
    {
        const std::string data = "{\\\"id\\\":" + std::to_string(channel) + ",\\\"token\\\":" + std::to_string(token) +
                                 ",\\\"width\\\":" + std::to_string(width) + ",\\\"height\\\":" +
                                 std::to_string(height) + ",\\\"shouldSwitchRB\\\":false,\\\"visibleNormWidth\\\":1}";
        return R"({"type":"texture","subtype":"info","data":")" + data + "\"}";
    }

    // A channel whose content of `width` x `height` under `token` is known, after one texture pass.
    SurfaceAnzuChannel* KnownChannel(int32_t placement, int32_t token, int32_t width, int32_t height)
    {
        SurfaceAnzuChannel* channel = m_channels.GetChannel(placement);
        EXPECT_NE(channel, nullptr);
        if (!channel)
            return nullptr;
        Kit().EmitTextureInit(channel->m_channelId, token);
        Kit().EmitMessage(InfoMessage(channel->m_channelId, token, width, height));
        m_channels.UpdateTextures();
        return channel;
    }

    testsupport::TestRenderer m_renderer{m_program.Path(), 256, 256};
    AdChannelManager m_channels;
};

// Every impression of the current content is counted once, however the threads and the passes meet.
TEST_F(AdPipelineThreadsTest, KitCallbacksOnOtherThreadsMeetTheTexturePasses)
{
    m_channels.Init();
    SurfaceAnzuChannel* channels[3] = {KnownChannel(1, 1, 64, 64), KnownChannel(5, 1, 64, 64),
                                       KnownChannel(9, 1, 64, 64)};
    ASSERT_TRUE(channels[0] && channels[1] && channels[2]);
    Kit().SetFrame(64, 64, 64 * 64 * 4);
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const int32_t id = channels[(t + round) % 3]->m_channelId;
                Kit().EmitFrameReady(id, 1);
                Kit().EmitImpression(id, 1);
                if (round % 50 == 0)
                    Kit().EmitMessage(InfoMessage(id, 1, 64, 64));
            }
            --running;
        });
    }
    int32_t counted = 0;
    while (running.load() > 0) {
        m_channels.UpdateTextures();
        m_channels.GetChannel(3);
        counted += m_channels.TakeEventCount();
    }
    for (std::thread& thread : threads)
        thread.join();
    m_channels.UpdateTextures();
    counted += m_channels.TakeEventCount();
    EXPECT_EQ(counted, kThreads * kRounds);
    EXPECT_GT(Kit().PerformedEvents(), 0);
}

}  // namespace
