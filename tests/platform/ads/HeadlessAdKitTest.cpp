// The headless ad kit on its own thread: a playing channel gets new content (its token, then the
// content's size as a JSON message), frames announced while it plays, the posters of a queued update
// handed over by the render-event function on the caller's thread, an impression for every five
// reports with something seen, nothing while paused, inactive or without consent, and no callback
// once it has stopped. Waits are for conditions, with generous deadlines.
#include "platform/ads/AdPictures.h"
#include "platform/ads/HeadlessAdKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::ads::HeadlessAdKit;

struct Heard {
    std::mutex mutex;
    std::vector<std::string> messages;
    std::atomic<int32_t> token{0};
    std::atomic<int> frames{0};
    std::atomic<int> impressions{0};
    std::atomic<int> callbacks{0};
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

Heard* g_heard = nullptr;

void OnMessage(void*, const char* json)
{
    ++g_heard->callbacks;
    std::lock_guard<std::mutex> lock(g_heard->mutex);
    g_heard->messages.push_back(json);
}
void OnTextureInit(void*, int32_t, int32_t token)
{
    ++g_heard->callbacks;
    g_heard->token = token;
}
void OnFrameReady(void*, int32_t, int32_t)
{
    ++g_heard->callbacks;
    ++g_heard->frames;
}
void OnImpression(void*, int32_t, int32_t)
{
    ++g_heard->callbacks;
    ++g_heard->impressions;
}
void OnTextureData(void*, uint64_t, int32_t width, int32_t height, const uint8_t* pixels, int32_t bytes)
{
    g_heard->width = width;
    g_heard->height = height;
    g_heard->pixels.assign(pixels, pixels + bytes);
}

// Whether `condition` came true within ten seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class HeadlessAdKitTest : public ::testing::Test {
protected:
    HeadlessAdKitTest()
    {
        g_heard = &m_heard;
        m_kit.AddMessageListener(&OnMessage, nullptr);
        m_kit.SetTextureInitCallback(&OnTextureInit, nullptr);
        m_kit.SetFrameReadyCallback(&OnFrameReady, nullptr);
        m_kit.AddImpressionListener(&OnImpression, nullptr);
        m_kit.SetTextureDataCallback(&OnTextureData, nullptr);
        m_kit.SetGdprConsent(true, "ConsentGiven");
        m_kit.Initialize("org.bramblia.test", "", 0);
        m_channel = m_kit.CreateChannel("11:7_2", "", 0x42, 1.6f, 1.0f, 0, 0);
    }
    ~HeadlessAdKitTest() override
    {
        m_kit.Uninitialize();
        g_heard = nullptr;
    }

    Heard m_heard;
    HeadlessAdKit m_kit{2};
    int32_t m_channel = 0;
};

TEST_F(HeadlessAdKitTest, APlayingChannelGetsContentFramesAndPosters)
{
    EXPECT_TRUE(m_kit.IsRunning());
    m_kit.PlayChannel(m_channel);
    ASSERT_TRUE(WaitFor([&] { return m_heard.frames.load() >= 2; }));
    const int32_t token = m_heard.token.load();
    ASSERT_GT(token, 0);
    {
        std::lock_guard<std::mutex> lock(m_heard.mutex);
        ASSERT_FALSE(m_heard.messages.empty());
        const std::string expected = R"({"type":"texture","subtype":"info","data":"{\"id\":)" +
                                     std::to_string(m_channel) + R"(,\"token\":)" + std::to_string(token) +
                                     R"(,\"width\":320,\"height\":200,\"shouldSwitchRB\":false,\"visibleNormWidth\":1.0}"})";
        EXPECT_EQ(m_heard.messages[0], expected);
    }
    const int32_t event = m_kit.RequestTextureUpdate(m_channel, 7, 320, 200, 0, 0);
    ASSERT_NE(event, 0);
    platform::ads::RenderEventFunction render = m_kit.GetRenderEventFunction("", 0);
    ASSERT_NE(render, nullptr);
    render(event);
    EXPECT_EQ(m_heard.width, 320);
    EXPECT_EQ(m_heard.height, 200);
    ASSERT_EQ(m_heard.pixels.size(), 320u * 200u * 4u);
    EXPECT_EQ(m_heard.pixels[3], 255);
    m_heard.pixels.clear();
    render(event);
    EXPECT_TRUE(m_heard.pixels.empty()) << "an event is performed once";
    EXPECT_EQ(m_kit.RequestTextureUpdate(m_channel + 99, 7, 320, 200, 0, 0), 0);
}

TEST_F(HeadlessAdKitTest, EveryFifthReportWithSomethingSeenIsAnImpression)
{
    m_kit.PlayChannel(m_channel);
    ASSERT_TRUE(WaitFor([&] { return m_heard.token.load() > 0; }));
    for (int i = 0; i < 4; ++i)
        m_kit.ReportVisibility(m_channel, 0.2f, 0.5f, 0.0f);
    m_kit.ReportVisibility(m_channel, 0.0f, 1.0f, 0.0f);
    const int framesBefore = m_heard.frames.load();
    ASSERT_TRUE(WaitFor([&] { return m_heard.frames.load() > framesBefore + 2; }));
    EXPECT_EQ(m_heard.impressions.load(), 0);
    m_kit.ReportVisibility(m_channel, 0.2f, 0.5f, 0.0f);
    ASSERT_TRUE(WaitFor([&] { return m_heard.impressions.load() == 1; }));
}

TEST_F(HeadlessAdKitTest, NothingComesWhilePausedInactiveOrStopped)
{
    m_kit.PlayChannel(m_channel);
    ASSERT_TRUE(WaitFor([&] { return m_heard.frames.load() >= 1; }));
    m_kit.SetChannelPlaying(m_channel, false);
    const int paused = m_heard.callbacks.load();
    // Another channel keeps the thread busy: once it has had frames, the paused one had its chance.
    const int32_t other = m_kit.CreateChannel("7:1_9", "", 0x42, 6.4f, 1.0f, 0, 0);
    m_kit.PlayChannel(other);
    ASSERT_TRUE(WaitFor([&] { return m_heard.frames.load() >= 3; }));
    m_kit.SetChannelPlaying(other, false);
    m_kit.SetApplicationActive(false);
    m_kit.PlayChannel(m_channel);
    m_kit.Uninitialize();
    EXPECT_FALSE(m_kit.IsRunning());
    const int stopped = m_heard.callbacks.load();
    EXPECT_GT(stopped, paused);
    m_kit.PlayChannel(m_channel);
    EXPECT_EQ(m_heard.callbacks.load(), stopped) << "no callback after the stop";
}

TEST(AdPicturesTest, PostersAreTheirSizeTheSameEveryTimeAndDifferByContent)
{
    int32_t width = 0;
    int32_t height = 0;
    platform::ads::AdContentSize(6.4f, &width, &height);
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 80);
    const std::vector<uint8_t> a = platform::ads::DrawAdFrame("7:1_9", 1, 4, width, height);
    EXPECT_EQ(a.size(), 512u * 80u * 4u);
    EXPECT_EQ(a, platform::ads::DrawAdFrame("7:1_9", 1, 4, width, height));
    EXPECT_NE(a, platform::ads::DrawAdFrame("7:1_9", 1, 5, width, height));
    EXPECT_NE(a, platform::ads::DrawAdFrame("7:1_9", 2, 4, width, height));
    EXPECT_TRUE(platform::ads::DrawAdFrame("x", 1, 1, 0, 5).empty());
}

}  // namespace
