// An ad kit for tests: it writes down every call the game makes, in order (one text a call, the
// arguments as given), and lets the test play the kit's side: messages, new content, frames,
// impressions and content ends, called from whichever thread the test calls from, and the frames
// its render-event function hands over. Its methods may be called from several threads at once.
#pragma once

#include "platform/ads/AdKit.h"
#include "platform/ads/AdKitCallbacks.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::ads {

class RecordingAdKit final : public IAdKit {
public:
    // The first kit channel id CreateChannel gives.
    static constexpr int32_t kFirstChannelId = 100;

    RecordingAdKit();
    ~RecordingAdKit() override;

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

    // The calls so far, and those whose text starts with `prefix`.
    std::vector<std::string> Calls() const;
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void ClearCalls();

    // The kit's side, through the registered callbacks (nothing for a callback not registered).
    void EmitMessage(const std::string& json);
    void EmitTextureInit(int32_t channel, int32_t token);
    void EmitFrameReady(int32_t channel, int32_t token);
    void EmitImpression(int32_t channel, int32_t token);
    void EmitPlaybackComplete(int32_t channel);
    // The render-event function's frame for every event: width, height and byte count (pixels of a
    // colour that follows the event id); `renderer` false makes GetRenderEventFunction give none.
    void SetFrame(int32_t width, int32_t height, int32_t byteCount);
    void SetRenderer(bool renderer) { m_hasRenderer = renderer; }
    // What RequestTextureUpdate gives: 0 makes it queue nothing; otherwise consecutive ids from 1.
    void SetQueuesUpdates(bool queues) { m_queuesUpdates = queues; }
    // Events performed by the render-event function so far.
    int32_t PerformedEvents() const { return m_performed.load(); }
    // The native texture the last RequestTextureUpdate was handed; 0 before any.
    uint64_t LastRequestedTexture() const;

private:
    static void RenderEvent(int32_t eventId);
    void Note(const std::string& call);
    AdKitCallbacks CopyCallbacks() const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    AdKitCallbacks m_callbacks;
    std::map<int32_t, uint64_t> m_updateTextures;
    uint64_t m_lastRequestedTexture = 0;
    int32_t m_nextChannelId = kFirstChannelId;
    int32_t m_nextEventId = 1;
    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    int32_t m_frameBytes = 0;
    bool m_hasRenderer = true;
    bool m_queuesUpdates = true;
    std::atomic<int32_t> m_performed{0};
};

}  // namespace platform::ads
