// The in-game advertising kit: it serves the content of ad channels (pictures and video frames) that
// the game shows on boards in its worlds, and takes the game's play, pause and visibility reports.
// The game registers its callbacks, starts the kit with the deployment's package identifier and
// application key, creates channels and asks for texture updates; the kit calls back on threads of
// its own (messages as JSON texts, frames ready, new content, impressions, content ended), except
// for the texture data, which it hands over synchronously from inside its render-event function on
// the calling thread. Once Uninitialize returns, no callback runs any more. Every callback gets the
// user-data pointer registered with it first.
#pragma once

#include <cstdint>

namespace platform::ads {

using LogCallback = void (*)(void* user, int32_t level, const char* text);
using MessageListener = void (*)(void* user, const char* json);
// Frame ready, texture init and impression: (kit channel id, content token).
using ChannelTokenCallback = void (*)(void* user, int32_t channel, int32_t token);
using ProgressCallback = void (*)(void* user, int32_t channel, float progress);
using PlaybackCompleteCallback = void (*)(void* user, int32_t channel);
// The frame of a queued update: the native texture it was queued for, width and height in pixels,
// 4 bytes a pixel, and the byte count.
using TextureDataCallback = void (*)(void* user, uint64_t nativeTexture, int32_t width, int32_t height,
                                     const uint8_t* pixels, int32_t byteCount);
// Performs the queued update `eventId`, calling the texture-data callback before it returns.
using RenderEventFunction = void (*)(int32_t eventId);

class IAdKit {
public:
    virtual ~IAdKit() = default;

    virtual void SetApplicationActive(bool active) = 0;
    // 0 debug, 1 verbose, 2 warning, 3 error.
    virtual void SetLogLevel(int32_t level) = 0;
    virtual void SetLogCallback(LogCallback callback, void* user) = 0;
    virtual void AddMessageListener(MessageListener listener, void* user) = 0;
    virtual void SetFrameReadyCallback(ChannelTokenCallback callback, void* user) = 0;
    virtual void SetTextureInitCallback(ChannelTokenCallback callback, void* user) = 0;
    virtual void SetPlacementProgressCallback(ProgressCallback callback, void* user) = 0;
    virtual void SetTextureProgressCallback(ProgressCallback callback, void* user) = 0;
    virtual void AddImpressionListener(ChannelTokenCallback listener, void* user) = 0;
    virtual void SetPlaybackCompleteCallback(PlaybackCompleteCallback callback, void* user) = 0;
    virtual void SetTextureDataCallback(TextureDataCallback callback, void* user) = 0;
    virtual void Initialize(const char* packageId, const char* appKey, int32_t flags) = 0;
    virtual void SetGdprConsent(bool consent, const char* consentText) = 0;
    // Null when the kit has no renderer.
    virtual RenderEventFunction GetRenderEventFunction(const char* name, int32_t flags) = 0;
    virtual void SetUserMetric(const char* name, float value, int32_t flags) = 0;
    // The kit channel id of a new channel; `permission` says what content it may show, width and
    // height give its shape.
    virtual int32_t CreateChannel(const char* name, const char* tags, uint8_t permission, float width, float height,
                                  uint8_t shrinkToFit, int32_t flags) = 0;
    // Queues the channel's current frame for the texture; the event id, or 0 when nothing was queued.
    virtual int32_t RequestTextureUpdate(int32_t channel, uint64_t nativeTexture, int32_t width, int32_t height,
                                         int32_t flags, int32_t reserved) = 0;
    virtual void PlayChannel(int32_t channel) = 0;
    virtual void SetChannelPlaying(int32_t channel, bool playing) = 0;
    virtual void ReportVisibility(int32_t channel, float visibility, float viewability, float angle) = 0;
    virtual void Uninitialize() = 0;
    virtual void Shutdown() = 0;
};

// The kit in use: the one installed last, else the headless kit.
IAdKit& GetAdKit();
// Puts `kit` in use (null: the headless kit) and returns what was in use before (null for the
// headless kit); it must outlive its use. Install before the game starts the kit.
IAdKit* InstallAdKit(IAdKit* kit);

}  // namespace platform::ads
