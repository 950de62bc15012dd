// The ad kit of this platform: no ad network behind it. A thread of its own plays the channels the
// game lets play: each starts a content (a new token, then a "texture"/"info" message with the
// content's size), announces a new frame five times a second, counts an impression for every five
// visibility reports with something seen, and ends its content after twenty seconds. The frames are
// the generated posters of AdPictures, handed over when the game's render-event call performs a
// queued update. Time is the steady clock's; `stepMs` sets how often the thread looks.
#pragma once

#include "platform/ads/AdKit.h"
#include "platform/ads/AdKitCallbacks.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::ads {

class HeadlessAdKit final : public IAdKit {
public:
    static constexpr int64_t kFrameIntervalMs = 200;
    static constexpr int64_t kContentLengthMs = 20000;
    static constexpr int32_t kReportsPerImpression = 5;

    explicit HeadlessAdKit(int64_t stepMs = 20);
    ~HeadlessAdKit() override;

    void SetApplicationActive(bool active) override;
    void SetLogLevel(int32_t level) override;
    void SetLogCallback(LogCallback callback, void* user) override;
    void AddMessageListener(MessageListener listener, void* user) override;
    void SetFrameReadyCallback(ChannelTokenCallback callback, void* user) override;
    void SetTextureInitCallback(ChannelTokenCallback callback, void* user) override;
    void SetPlacementProgressCallback(ProgressCallback callback, void* user) override;
    void SetTextureProgressCallback(ProgressCallback callback, void* user) override;
    void AddImpressionListener(ChannelTokenCallback listener, void* user) override;
    void SetPlaybackCompleteCallback(PlaybackCompleteCallback callback, void* user) override;
    void SetTextureDataCallback(TextureDataCallback callback, void* user) override;
    void Initialize(const char* packageId, const char* appKey, int32_t flags) override;
    void SetGdprConsent(bool consent, const char* consentText) override;
    RenderEventFunction GetRenderEventFunction(const char* name, int32_t flags) override;
    void SetUserMetric(const char* name, float value, int32_t flags) override;
    int32_t CreateChannel(const char* name, const char* tags, uint8_t permission, float width, float height,
                          uint8_t shrinkToFit, int32_t flags) override;
    int32_t RequestTextureUpdate(int32_t channel, uint64_t nativeTexture, int32_t width, int32_t height, int32_t flags,
                                 int32_t reserved) override;
    void PlayChannel(int32_t channel) override;
    void SetChannelPlaying(int32_t channel, bool playing) override;
    void ReportVisibility(int32_t channel, float visibility, float viewability, float angle) override;
    void Uninitialize() override;
    void Shutdown() override;

    // Whether the kit's thread runs (between Initialize and Uninitialize).
    bool IsRunning() const;

private:
    struct Channel {
        std::string name;
        float aspect = 1.0f;
        bool playing = false;
        int32_t token = 0;
        int32_t frame = 0;
        int32_t width = 0;
        int32_t height = 0;
        int64_t contentStartMs = 0;
        int64_t nextFrameMs = 0;
        int32_t seenReports = 0;
    };
    struct QueuedUpdate {
        int32_t channel = 0;
        uint64_t nativeTexture = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    static void RenderEvent(int32_t eventId);
    void PerformUpdate(int32_t eventId);
    void Run();
    // One look at the channels at `nowMs`: what falls due is done with the lock released.
    void Step(int64_t nowMs, std::unique_lock<std::mutex>& lock);

    int64_t m_stepMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    AdKitCallbacks m_callbacks;
    std::map<int32_t, Channel> m_channels;
    std::map<int32_t, QueuedUpdate> m_updates;
    int32_t m_nextChannelId = 1;
    int32_t m_nextToken = 1;
    int32_t m_nextEventId = 1;
    bool m_active = true;
    bool m_consent = false;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace platform::ads
